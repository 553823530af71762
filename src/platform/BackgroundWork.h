#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace jigsaws {

// One piece of work done off the owner's thread: Run on a thread of the
// work, then Done on the owner's thread once the work has ended, unless the
// owner dropped it meanwhile (what it was for went away or changed).
class TBackgroundItem {
public:
    virtual ~TBackgroundItem() = default;
    // Reads only what the owner cannot change meanwhile, and writes only the
    // item's own memory; `worker` names the thread it runs on.
    virtual void Run(unsigned worker) = 0;
    // On the owner's thread, once the work has ended: hands the result over
    // when the item ran, and lets the owner stop waiting for it either way.
    virtual void Done() = 0;
    // On the owner's thread: Done is not called, and Run may be left out.
    void Drop() { FDropped = true; }
    bool Dropped() const { return FDropped; }
    // Read in Done: whether Run ran to its end (not when the work was stopped
    // first, or the item failed).
    bool Ran() const { return FRan; }

private:
    friend class TBackgroundWork;
    std::atomic<bool> FDropped{false};
    // Set by the work's thread; read by the owner only after joining it.
    bool FRan = false;
};

// Items run on threads of their own while the owner goes on. At most one
// batch runs at a time; the owner ends it by waiting for it or stopping it,
// and then each item not dropped is Done.
class TBackgroundWork {
public:
    // `finished` is called on the work's thread when a batch has run whole
    // (not when it was stopped); the owner then Waits on its own thread.
    explicit TBackgroundWork(std::function<void()> finished);
    ~TBackgroundWork();
    TBackgroundWork(const TBackgroundWork&) = delete;
    TBackgroundWork& operator=(const TBackgroundWork&) = delete;

    // Ends any batch before (as Stop does) and starts this one on up to
    // `workers` threads.
    void Start(std::vector<std::shared_ptr<TBackgroundItem>> items, unsigned workers);
    // Lets the batch run to its end; then every item not dropped is Done.
    void Wait();
    // Leaves out the items not yet started and waits for those running;
    // then every item not dropped is Done.
    void Stop();
    bool Busy() const { return !FItems.empty(); }

private:
    void End(bool stop);

    std::function<void()> FFinished;
    std::vector<std::shared_ptr<TBackgroundItem>> FItems;
    std::atomic<bool> FStop{false};
    std::thread FThread;
};

} // namespace jigsaws
