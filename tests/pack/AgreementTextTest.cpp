// The agreement as a publisher writes it (UTF-8 or code page 1252, any line
// breaks) and as the package stores it (code page 1252, CR LF).

#include <gtest/gtest.h>

#include <string>

#include "tools/pack/AgreementText.h"
#include "tools/pack/PackTool.h"

namespace jigsaws::pack {
namespace {

QByteArray Bytes(const std::string& text) { return QByteArray::fromStdString(text); }

// Each case pairs the file's bytes with the stored bytes. UTF-8 becomes code page 1252: U+00E9
// becomes E9, the curly quotes U+201C and U+201D become 93 and 94, U+20AC becomes 80, and a
// leading byte-order mark is dropped. Text that is not valid UTF-8, such as a lone E9, is taken as
// 1252 already. Every LF or lone CR becomes CR LF, and an existing CR LF stays one pair.
TEST(AgreementText, UnicodeAnd1252TextBecome1252WithCrLf) {
    struct Case {
        const char* What;
        std::string File;
        std::string Stored;
    };
    const Case cases[] = {
        {"UTF-8, LF", "Caf\u00E9 \u201Cyes\u201D\nline 2\n", "Caf\xE9 \x93yes\x94\r\nline 2\r\n"},
        {"UTF-8 with a byte-order mark, CR LF", "\xEF\xBB\xBF" "Caf\u00E9\r\n\u20AC 5", "Caf\xE9\r\n\x80 5"},
        {"UTF-8, CR alone", "a\rb", "a\r\nb"},
        {"code page 1252, LF", "Caf\xE9\n\x80 5\n", "Caf\xE9\r\n\x80 5\r\n"},
        {"code page 1252, CR LF, kept byte for byte", "\x93" "Agree\x94\r\n\xE9", "\x93" "Agree\x94\r\n\xE9"},
        {"ASCII, mixed line breaks", "one\r\ntwo\nthree", "one\r\ntwo\r\nthree"},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AgreementAs1252(Bytes(c.File)), c.Stored) << c.What;
}

// Columns count characters, not bytes, and the byte-order mark is not counted. In the emoji case
// the third line starts with two spaces, so the emoji is at column 3.
TEST(AgreementText, ACharacterOutside1252IsRefusedWithItsLineAndColumn) {
    struct Case {
        const char* What;
        std::string File;
        const char* Where;
    };
    const Case cases[] = {
        {"CJK on line 2", "First line\nab\u65E5c", "line 2, column 3"},
        {"emoji after CR LF, with a mark", "\xEF\xBB\xBF" "x\r\ny\r\n  \U0001F600", "line 3, column 3"},
        {"first character", "\u0141\u00F3d\u017A", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        try {
            AgreementAs1252(Bytes(c.File));
            ADD_FAILURE() << c.What << ": accepted";
        } catch (const EPackError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Where), std::string::npos) << c.What << ": " << e.what();
        }
    }
    // The message also names the refused code point in U+ notation, shown here for one outside the
    // 16-bit range.
    try {
        AgreementAs1252(Bytes("\U0001F600"));
        ADD_FAILURE() << "an emoji was accepted";
    } catch (const EPackError& e) {
        EXPECT_NE(std::string(e.what()).find("U+1F600"), std::string::npos) << e.what();
    }
}

// Once a byte-order mark says UTF-8, invalid bytes after it are an error rather than a reason to
// fall back to code page 1252.
TEST(AgreementText, AByteOrderMarkBeforeBytesThatAreNotUtf8IsRefused) {
    EXPECT_THROW(AgreementAs1252(Bytes("\xEF\xBB\xBF" "Caf\xE9")), EPackError);
}

} // namespace
} // namespace jigsaws::pack
