// Work handed to other threads while its owner goes on: every item not
// dropped is handed back on the owner's thread, whether it ran or not.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/BackgroundWork.h"

using namespace jigsaws;

namespace {

// Counts what it was asked; with a gate, each run waits until it opens.
class TCountingItem : public TBackgroundItem {
public:
    explicit TCountingItem(std::atomic<int>& started) : FStarted(started) {}
    void Run(unsigned) override {
        ++FStarted;
        ++Runs;
    }
    void Done() override {
        ++Dones;
        RanWhenDone = Ran();
        DoneOnThread = std::this_thread::get_id();
    }
    int Runs = 0;
    int Dones = 0;
    bool RanWhenDone = false;
    std::thread::id DoneOnThread;

private:
    std::atomic<int>& FStarted;
};

// Holds its thread until released, so that a stop finds work still to do.
class TGate {
public:
    void Wait() {
        std::unique_lock lock(FLock);
        FOpened.wait(lock, [this] { return FOpen; });
    }
    void Open() {
        {
            const std::lock_guard lock(FLock);
            FOpen = true;
        }
        FOpened.notify_all();
    }

private:
    std::mutex FLock;
    std::condition_variable FOpened;
    bool FOpen = false;
};

class TGatedItem : public TCountingItem {
public:
    TGatedItem(std::atomic<int>& started, TGate& gate) : TCountingItem(started), FGate(gate) {}
    void Run(unsigned worker) override {
        TCountingItem::Run(worker);
        FGate.Wait();
    }

private:
    TGate& FGate;
};

std::vector<std::shared_ptr<TBackgroundItem>> AsItems(
    const std::vector<std::shared_ptr<TCountingItem>>& items) {
    return {items.begin(), items.end()};
}

} // namespace

TEST(BackgroundWork, AWaitedBatchRunsEveryItemAndHandsEachBackOnTheOwnersThread) {
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    TBackgroundWork work([&finished] { ++finished; });
    std::vector<std::shared_ptr<TCountingItem>> items;
    for (int i = 0; i < 50; ++i)
        items.push_back(std::make_shared<TCountingItem>(started));
    items[7]->Drop();
    work.Start(AsItems(items), 4);
    EXPECT_TRUE(work.Busy());
    work.Wait();
    EXPECT_FALSE(work.Busy());
    EXPECT_EQ(finished, 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const TCountingItem& item = *items[i];
        EXPECT_EQ(item.Runs, i == 7 ? 0 : 1);
        EXPECT_EQ(item.Dones, i == 7 ? 0 : 1);
        if (i != 7) {
            EXPECT_TRUE(item.RanWhenDone);
            EXPECT_EQ(item.DoneOnThread, std::this_thread::get_id());
        }
    }
}

TEST(BackgroundWork, AStoppedBatchLeavesOutWhatHadNotStartedAndStillHandsItBack) {
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    TGate gate;
    TBackgroundWork work([&finished] { ++finished; });
    std::vector<std::shared_ptr<TCountingItem>> items;
    for (int i = 0; i < 20; ++i)
        items.push_back(std::make_shared<TGatedItem>(started, gate));
    work.Start(AsItems(items), 2);
    // Both threads are held in an item; the rest have not started.
    while (started < 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::thread opener([&gate] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        gate.Open();
    });
    work.Stop();
    opener.join();
    EXPECT_EQ(finished, 0);
    int ran = 0;
    for (const auto& item : items) {
        EXPECT_EQ(item->Dones, 1);
        ran += item->RanWhenDone;
    }
    EXPECT_EQ(ran, 2);
}

TEST(BackgroundWork, ANewBatchEndsTheOneBeforeAndGoingAwayHandsNothingBack) {
    std::atomic<int> started{0};
    TGate gate;
    auto first = std::make_shared<TGatedItem>(started, gate);
    auto second = std::make_shared<TGatedItem>(started, gate);
    {
        TBackgroundWork work(nullptr);
        work.Start({first}, 1);
        while (started < 1)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::thread opener([&gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.Open();
        });
        work.Start({second}, 1);
        opener.join();
        EXPECT_EQ(first->Dones, 1);
        EXPECT_TRUE(first->RanWhenDone);
        // Left running: the work's end waits for it and hands nothing back.
    }
    EXPECT_EQ(second->Dones, 0);
}
