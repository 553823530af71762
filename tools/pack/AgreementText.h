#pragma once

#include <QByteArray>

#include <string>

namespace jigsaws::pack {

// An agreement file's bytes as the package stores them: code page 1252 with
// CR LF line breaks. Text in UTF-8 (with or without a byte-order mark) is
// converted; any other text is taken to be code page 1252 already. Line
// breaks (LF, CR LF or CR) all become CR LF. Throws EPackError naming the line
// and column of the first character code page 1252 cannot hold.
std::string AgreementAs1252(const QByteArray& file);

} // namespace jigsaws::pack
