// What the automatic save and the play clock do with what they find in the
// folder: links placed under the save's names, and times no game takes.

#include "PackageFixtures.h"
#include "app/AutoSave.h"
#include "app/PlayClock.h"
#include "model/SavedGame.h"
#include "platform/FileBytes.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace jigsaws {
namespace {

using testing::TTempDir;

// A game whose visible first container holds a single one-piece group at the given x, so that two
// saves differ only by x.
TSavedGame OnePiece(int x) {
    TSavedGame game;
    game.Containers[0].Visible = true;
    game.Containers[0].Groups.push_back({pkBoth, {{x, 0, 0, 0, skFlat, skFlat, skFlat, skFlat, false}}});
    return game;
}

// Reads at most 1 << 20 bytes of the file, as text.
std::string Text(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadFileBytes(file, 1 << 20);
    return {bytes.begin(), bytes.end()};
}

// How many entries of the folder have a name with `part` in it.
int Named(const std::filesystem::path& folder, const std::string& part) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.path().filename().string().find(part) != std::string::npos;
    return count;
}

// For each case a symbolic link sits where the save writes one of its files and points outside the
// folder. After one Write, the outside file is unchanged, or still absent. The name is now a
// regular file, exactly one ".moved-" entry exists, and the game and time read back.
TEST(AutoSaveLinks, ALinkUnderASaveNameIsMovedAsideAndNothingOutsideIsWritten) {
    struct Case {
        const char* What;
        const char* Name;
        bool TargetExists;
    };
    const Case cases[] = {
        {"the time record linked to a file elsewhere", "key.time", true},
        {"the time record linked to nothing yet", "key.time", false},
        {"the game linked to a game saved elsewhere", "key.pcp", true},
    };
    for (const Case& c : cases) {
        const TTempDir home;
        const std::filesystem::path folder = home.Path() / "autosave";
        const std::filesystem::path outside = home.Path() / "elsewhere";
        std::filesystem::create_directories(folder);
        // Only some cases create the target. In the dangling-link case the check is that writing
        // through the link never creates it.
        if (c.TargetExists)
            std::ofstream(outside) << "root:x:0:0";
        std::filesystem::create_symlink(outside, folder / c.Name);

        const TAutoSave save(folder, QStringLiteral("key"));
        save.Write(OnePiece(7), 4601);

        if (c.TargetExists)
            EXPECT_EQ(Text(outside), "root:x:0:0") << c.What;
        else
            EXPECT_FALSE(std::filesystem::exists(outside)) << c.What;
        // symlink_status looks at the entry itself, not at what it points to, so this fails while
        // the link is still in place.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / c.Name))) << c.What;
        EXPECT_EQ(Named(folder, ".moved-"), 1) << c.What;
        const TAutoSavedGame back = save.Read();
        EXPECT_EQ(back.Game.Containers[0].Groups, OnePiece(7).Containers[0].Groups) << c.What;
        EXPECT_EQ(back.PlayingTimeMs, 4601) << c.What;
        // The next save finds its own files and moves nothing more.
        save.Write(OnePiece(8), 5000);
        EXPECT_EQ(Named(folder, ".moved-"), 1) << c.What;
    }
}

// Each case writes the time record by hand. Values above MaxPlayingTimeMs, up to the int64
// maximum, read back as 0. The bound itself and 3600000000 ms (1000 hours) read back exactly, and
// a clock reset to them shows the same.
TEST(PlayClockBounds, ATimeNoGameTakesCountsAsUnknown) {
    const std::pair<std::string, std::int64_t> cases[] = {
        {"9223372036854775807", 0},
        {"9223372036854775000", 0},
        {"4611686018427387904", 0},
        {std::to_string(MaxPlayingTimeMs + 1), 0},
        {std::to_string(MaxPlayingTimeMs), MaxPlayingTimeMs},
        {"3600000000", 3600000000},
    };
    const TTempDir dir;
    const TAutoSave save(dir.Path(), QStringLiteral("key"));
    // The game is saved once; only the time record is rewritten in each case.
    save.Write(OnePiece(0), 0);
    for (const auto& [written, read] : cases) {
        std::ofstream(dir.File("key.time"), std::ios::trunc) << "{\"playingTimeMs\":" << written << "}";
        EXPECT_EQ(save.Read().PlayingTimeMs, read) << written;
        // The time source always gives 0 and the clock is never started, so ElapsedMs is just the
        // value given to Reset.
        TPlayClock clock([] { return std::int64_t{0}; });
        clock.Reset(save.Read().PlayingTimeMs);
        EXPECT_EQ(clock.ElapsedMs(), read) << written;
    }
}

// The clock starts at the lowest time the source gives and is read at the highest, a span beyond
// the int64 range. For each starting value, including both int64 extremes, the elapsed time stays
// at MaxPlayingTimeMs, whether running or stopped.
TEST(PlayClockBounds, AddingStopsAtTheBoundInsteadOfOverflowing) {
    constexpr std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    std::int64_t now = -huge;
    TPlayClock clock([&now] { return now; });
    for (const std::int64_t start : {huge, std::numeric_limits<std::int64_t>::min(), MaxPlayingTimeMs - 1}) {
        clock.Reset(start);
        // Set back before each start, so that SetRunning(true) takes the lowest time as its start
        // in every pass.
        now = -huge;
        clock.SetRunning(true);
        now = huge;
        EXPECT_EQ(clock.ElapsedMs(), MaxPlayingTimeMs) << start;
        clock.SetRunning(false);
        EXPECT_EQ(clock.ElapsedMs(), MaxPlayingTimeMs) << start;
        // The capped time formats as 87840 hours, with no negative or overflowed text.
        EXPECT_EQ(FormatPlayingTime(clock.ElapsedMs()), "87840:00:00") << start;
    }
}

} // namespace
} // namespace jigsaws
