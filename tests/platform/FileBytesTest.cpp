/*
 * Checks ReadFileBytes against files in a temporary folder. A 40000-character file must come back
 * whole when the limit is at or above its length, cut to its first bytes when the limit is
 * smaller, and empty at a limit of zero; an empty file also reads as empty. A missing file, a
 * folder, a named pipe and a device must each raise EFileError with the expected error code and
 * the path, and the message must include that path.
 */
#include <gtest/gtest.h>

#include "FileHelpers.h"
#include "TempDir.h"
#include "platform/FileBytes.h"
#include "platform/FileError.h"

#include <sys/stat.h>

using namespace jigsaws;
using jigsaws::testing::BytesOf;
using jigsaws::testing::TTempDir;
using jigsaws::testing::WriteText;

TEST(FileBytes, ReadsTheWholeFileOrItsFirstBytes) {
    const TTempDir folder;
    const auto file = folder.File("data");
    std::string text;
    // Longer than one read, to cross the chunk boundary.
    for (int i = 0; i < 40000; ++i)
        text += static_cast<char>('a' + i % 26);
    WriteText(file, text);
    EXPECT_EQ(ReadFileBytes(file, 100000), BytesOf(text));
    EXPECT_EQ(ReadFileBytes(file, 40000), BytesOf(text));
    // A limit of 20001 falls inside the file, so only that many leading bytes come back.
    EXPECT_EQ(ReadFileBytes(file, 20001), BytesOf(text.substr(0, 20001)));
    EXPECT_TRUE(ReadFileBytes(file, 0).empty());
    WriteText(file, "");
    EXPECT_TRUE(ReadFileBytes(file, 10).empty());
}

TEST(FileBytes, AFileThatCannotBeReadIsReportedWithThePath) {
    const TTempDir folder;
    struct Case {
        std::filesystem::path path;
        std::error_code error;
    };
    // Nobody ever writes into the pipe: reading it must not wait.
    const auto pipe = folder.File("pipe.pcp");
    // The pipe is created readable and writable by the owner only; the assertion stops the test if
    // it cannot be made.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const Case cases[] = {
        {folder.File("missing"), std::make_error_code(std::errc::no_such_file_or_directory)},
        {folder.Path(), std::make_error_code(std::errc::is_a_directory)},
        {pipe, NotARegularFile()},
        {"/dev/zero", NotARegularFile()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        try {
            ReadFileBytes(c.path, 10);
            ADD_FAILURE() << "read";
        } catch (const EFileError& e) {
            EXPECT_EQ(e.code(), c.error);
            EXPECT_EQ(e.Path(), c.path);
            EXPECT_NE(std::string(e.what()).find(c.path.string()), std::string::npos) << e.what();
        }
    }
}
