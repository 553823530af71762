#include "tools/pack/AgreementText.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include "tools/pack/PackTool.h"

namespace jigsaws::pack {

namespace {

constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

// The text with every line break, whatever its kind, written as CR LF.
QString WithCrLf(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

std::string Encode1252(QStringView text, QStringEncoder& encoder) {
    const QByteArray bytes = encoder.encode(text);
    return encoder.hasError() ? std::string() : bytes.toStdString();
}

// Only reached once the whole text failed: finds the first character the code
// page has no place for, counting lines and columns from 1 in characters.
[[noreturn]] void FailAtFirstUnencodable(const QString& text) {
    // Stateless, so each character is encoded on its own; the first error
    // stays set, and it is the one wanted.
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    int line = 1, column = 1;
    for (qsizetype i = 0; i < text.size(); ++column) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = QStringView(text).mid(i, length);
        Encode1252(character, encoder);
        if (encoder.hasError()) {
            const QString codePoint =
                QString::number(character.toString().toUcs4().value(0), 16).toUpper().rightJustified(4, u'0');
            throw EPackError(QStringLiteral("the agreement has a character that code page 1252 cannot hold, "
                                            "\"%1\" (U+%2), at line %3, column %4")
                                 .arg(character.toString(), codePoint)
                                 .arg(line)
                                 .arg(column)
                                 .toStdString());
        }
        if (character == u"\n") {
            ++line;
            column = 0;
        }
        i += length;
    }
    throw EPackError("the agreement cannot be written in code page 1252");
}

} // namespace

std::string AgreementAs1252(const QByteArray& file) {
    const bool marked = file.startsWith(Utf8Bom);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(marked ? file.sliced(3) : file);
    if (utf8.hasError()) {
        if (marked)
            throw EPackError("the agreement starts with a UTF-8 byte-order mark but is not UTF-8 text");
        // Not UTF-8: bytes of code page 1252 already; only the line breaks change.
        return WithCrLf(QString::fromLatin1(file)).toLatin1().toStdString();
    }
    const QString text = WithCrLf(decoded);
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        throw EPackError("this system's Qt has no code page 1252 encoder");
    std::string bytes = Encode1252(text, encoder);
    if (encoder.hasError())
        FailAtFirstUnencodable(text);
    return bytes;
}

} // namespace jigsaws::pack
