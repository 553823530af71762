#include "platform/BackgroundWork.h"

#include "platform/ParallelFor.h"

namespace jigsaws {

TBackgroundWork::TBackgroundWork(std::function<void()> finished) : FFinished(std::move(finished)) {}

TBackgroundWork::~TBackgroundWork() {
    // Whoever would keep the results is going: nothing is kept.
    FStop = true;
    if (FThread.joinable())
        FThread.join();
}

void TBackgroundWork::Start(std::vector<std::shared_ptr<TBackgroundItem>> items, unsigned workers) {
    Stop();
    if (items.empty())
        return;
    FItems = std::move(items);
    FStop = false;
    FThread = std::thread([this, workers] {
        const std::vector<std::shared_ptr<TBackgroundItem>>& batch = FItems;
        try {
            ParallelFor(batch.size(), workers, [&](std::size_t i, unsigned worker) {
                TBackgroundItem& item = *batch[i];
                if (FStop || item.Dropped())
                    return;
                item.Run(worker);
                item.FRan = true;
            });
        } catch (...) {
            // An item that could not run (out of memory) is simply not kept;
            // its owner does without it.
        }
        if (!FStop && FFinished)
            FFinished();
    });
}

void TBackgroundWork::Wait() { End(false); }

void TBackgroundWork::Stop() { End(true); }

void TBackgroundWork::End(bool stop) {
    if (stop)
        FStop = true;
    if (FThread.joinable())
        FThread.join();
    std::vector<std::shared_ptr<TBackgroundItem>> items = std::move(FItems);
    FItems.clear();
    for (const auto& item : items)
        if (!item->Dropped())
            item->Done();
}

} // namespace jigsaws
