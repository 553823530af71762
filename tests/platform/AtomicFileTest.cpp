#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

#include "FileHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"

using namespace jigsaws;
using jigsaws::testing::BytesOf;
using jigsaws::testing::ReadText;
using jigsaws::testing::TScratchFolder;
using jigsaws::testing::WriteText;

namespace {

// Lowers the largest file this process may write for the life of the guard;
// writing beyond it fails with EFBIG instead of raising a signal.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes) {
        FPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FPrevious);
        rlimit lowered = FPrevious;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FPrevious);
        std::signal(SIGXFSZ, FPreviousHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FPrevious{};
    void (*FPreviousHandler)(int) = nullptr;
};

} // namespace

TEST(AtomicFile, CreatesAFileAndReplacesItKeepingItsPermissions) {
    const TScratchFolder folder;
    const auto file = folder / "game.pcp";
    WriteFileAtomically(file, BytesOf("first"));
    EXPECT_EQ(ReadText(file), "first");

    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    WriteFileAtomically(file, BytesOf("second, longer"));
    EXPECT_EQ(ReadText(file), "second, longer");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write |
                                                               std::filesystem::perms::group_read);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.pcp"});
}

TEST(AtomicFile, AWriteThatFailsLeavesThePreviousFileWhole) {
    const TScratchFolder folder;
    const auto file = folder / "game.pcp";
    WriteText(file, "the saved game");
    {
        const TFileSizeLimit limit(4);
        try {
            WriteFileAtomically(file, BytesOf("a new game that does not fit"));
            ADD_FAILURE() << "written";
        } catch (const EFileError& e) {
            EXPECT_EQ(e.code(), std::errc::file_too_large);
            EXPECT_EQ(e.Path(), file);
        }
    }
    EXPECT_EQ(ReadText(file), "the saved game");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.pcp"});
}

TEST(AtomicFile, ARenameThatFailsRemovesTheTemporaryFile) {
    const TScratchFolder folder;
    // A folder that is not empty cannot be replaced by a file.
    const auto target = folder / "taken";
    std::filesystem::create_directory(target);
    WriteText(target / "inside", "kept");
    EXPECT_THROW(WriteFileAtomically(target, BytesOf("bytes")), EFileError);
    EXPECT_EQ(ReadText(target / "inside"), "kept");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken"});
}

TEST(AtomicFile, AFolderThatDoesNotExistIsReportedWithThePath) {
    const TScratchFolder folder;
    const auto file = folder / "missing" / "game.pcp";
    try {
        WriteFileAtomically(file, BytesOf("bytes"));
        ADD_FAILURE() << "written";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(folder.Entries().empty());
}
