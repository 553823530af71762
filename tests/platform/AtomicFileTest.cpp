/*
 * Checks that WriteFileAtomically replaces a file's bytes whole or not at all: the old contents
 * and permissions survive a failed write, a failed rename or a process killed mid-write, and the
 * folder holds no extra entry afterwards. Failures come out as EFileError carrying the error code
 * and the destination path. TFileSizeLimit and forked children provoke the failures, and
 * TTempDir's Entries lists the folder so any temporary left behind shows. A save also clears
 * temporaries named after processes that no longer exist, and writes through symbolic links to
 * their targets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileHelpers.h"
#include "TempDir.h"
#include "platform/AtomicFile.h"
#include "platform/FileError.h"

using namespace jigsaws;
using jigsaws::testing::BytesOf;
using jigsaws::testing::ReadText;
using jigsaws::testing::TTempDir;
using jigsaws::testing::WriteText;

namespace {

// Lowers the largest file this process may write for the life of the guard;
// writing beyond it fails with EFBIG instead of raising a signal.
class TFileSizeLimit {
public:
    // SIGXFSZ is ignored before the limit drops, so a write past the limit fails instead of ending
    // the process; only the soft limit is lowered, which lets the destructor raise it back.
    explicit TFileSizeLimit(rlim_t bytes) {
        FPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &FPrevious);
        rlimit lowered = FPrevious;
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    // The limit comes back before the handler, so no write meets the low limit while the default
    // action is in force again.
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &FPrevious);
        std::signal(SIGXFSZ, FPreviousHandler);
    }
    // Not copyable: two guards would each restore the saved limit and handler.
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FPrevious{};
    void (*FPreviousHandler)(int) = nullptr;
};

} // namespace

TEST(AtomicFile, CreatesAFileAndReplacesItKeepingItsPermissions) {
    const TTempDir folder;
    const auto file = folder.File("game.pcp");
    WriteFileAtomically(file, BytesOf("first"));
    EXPECT_EQ(ReadText(file), "first");

    // Owner read and write plus group read, set between the two writes; the replacing file must
    // come out with the same bits.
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
    const TTempDir folder;
    const auto file = folder.File("game.pcp");
    WriteText(file, "the saved game");
    {
        // Four bytes is less than the new contents, so writing fails; the braces end the guard
        // before the checks read the file back.
        const TFileSizeLimit limit(4);
        try {
            WriteFileAtomically(file, BytesOf("a new game that does not fit"));
            ADD_FAILURE() << "written";
        } catch (const EFileError& e) {
            EXPECT_EQ(e.code(), std::errc::file_too_large);
            // The error names the destination path the caller gave.
            EXPECT_EQ(e.Path(), file);
        }
    }
    EXPECT_EQ(ReadText(file), "the saved game");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.pcp"});
}

TEST(AtomicFile, ARenameThatFailsRemovesTheTemporaryFile) {
    const TTempDir folder;
    // A folder that is not empty cannot be replaced by a file.
    const auto target = folder.File("taken");
    std::filesystem::create_directory(target);
    WriteText(target / "inside", "kept");
    // Renaming a file over a folder that is not empty fails; the folder and its file must survive
    // and no temporary remain.
    EXPECT_THROW(WriteFileAtomically(target, BytesOf("bytes")), EFileError);
    EXPECT_EQ(ReadText(target / "inside"), "kept");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken"});
}

TEST(AtomicFile, AFolderThatDoesNotExistIsReportedWithThePath) {
    const TTempDir folder;
    const auto file = folder.File("missing") / "game.pcp";
    try {
        WriteFileAtomically(file, BytesOf("bytes"));
        ADD_FAILURE() << "written";
    } catch (const EFileError& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(folder.Entries().empty());
}

namespace {

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(AtomicFile, ASaveKilledWhileWritingLeavesNothingBeside) {
    const TTempDir folder;
    const auto file = folder.File("game.pcp");
    WriteText(file, "the saved game");
    // The child lowers its own soft file-size limit to 4096 bytes, with SIGXFSZ at its default
    // action and no core file, so writing 64 KiB ends it by that signal part-way through.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The system ends the process half-way through the bytes.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit small{};
        ::getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &small);
        WriteFileAtomically(file, std::vector<std::uint8_t>(64 * 1024, 7));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A normal exit would mean the write finished despite the limit, so the test stops there.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(ReadText(file), "the saved game");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.pcp"});
}

TEST(AtomicFile, TheNextSaveRemovesTemporariesOfSavesThatDied) {
    const TTempDir folder;
    // A process that has ended, whose number no process has now.
    const pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    // The stale name uses the reaped child's number and must go; the running one uses this
    // process's parent, which is alive, and .other.tmp lacks the save prefix, so both stay.
    const std::string stale = ".jigsaws-save-" + std::to_string(dead) + "-0.tmp";
    const std::string running = ".jigsaws-save-" + std::to_string(::getppid()) + "-0.tmp";
    for (const std::string& name : {stale, running, std::string(".other.tmp")})
        WriteText(folder.File(name), "left");
    WriteFileAtomically(folder.File("game.pcp"), BytesOf("bytes"));
    EXPECT_EQ(Sorted(folder.Entries()), Sorted({".other.tmp", running, "game.pcp"}));
}

TEST(AtomicFile, ANameAsLongAsTheSystemAllowsSaves) {
    const TTempDir folder;
    // 246 characters plus .pcp make 250, close to the common 255-byte limit on one name; saving
    // twice checks both creating and replacing.
    const std::string name = std::string(246, 'n') + ".pcp";
    ASSERT_EQ(name.size(), 250u);
    WriteFileAtomically(folder.File(name), BytesOf("first"));
    WriteFileAtomically(folder.File(name), BytesOf("second"));
    EXPECT_EQ(ReadText(folder.File(name)), "second");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});
}

TEST(AtomicFile, SavingThroughASymbolicLinkReplacesItsTargetAndKeepsTheLink) {
    const TTempDir folder;
    std::filesystem::create_directory(folder.File("games"));
    WriteText(folder.File("games") / "real.pcp", "old");
    struct Case {
        const char* what;
        std::filesystem::path link;
        std::filesystem::path points;
    };
    // Relative, into another folder, absolute and a link to a link; each save must change real.pcp
    // and leave the link's text as it was.
    const Case cases[] = {
        {"relative", folder.File("games") / "near.pcp", "real.pcp"},
        {"into another folder", folder.File("far.pcp"), "games/real.pcp"},
        {"absolute", folder.File("absolute.pcp"), folder.File("games") / "real.pcp"},
        {"a link to a link", folder.File("chain.pcp"), "far.pcp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::create_symlink(c.points, c.link);
        WriteFileAtomically(c.link, BytesOf(c.what));
        EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(c.link)));
        EXPECT_EQ(std::filesystem::read_symlink(c.link), c.points);
        EXPECT_EQ(ReadText(folder.File("games") / "real.pcp"), c.what);
    }
    // Only the links and games remain, and games holds only its two names, so no temporary was
    // left beside either a link or its target.
    EXPECT_EQ(Sorted(folder.Entries()), Sorted({"absolute.pcp", "chain.pcp", "far.pcp", "games"}));
    std::vector<std::string> games;
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("games")))
        games.push_back(entry.path().filename().string());
    EXPECT_EQ(Sorted(games), Sorted({"near.pcp", "real.pcp"}));

    // A link to a file not made yet makes it.
    std::filesystem::create_symlink("games/new.pcp", folder.File("dangling.pcp"));
    // The new file appears at the link's target in games, not in place of the link.
    WriteFileAtomically(folder.File("dangling.pcp"), BytesOf("fresh"));
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::symlink_status(folder.File("dangling.pcp"))));
    EXPECT_EQ(ReadText(folder.File("games") / "new.pcp"), "fresh");
}
