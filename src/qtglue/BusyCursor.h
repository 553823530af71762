#pragma once

namespace jigsaws {

// The hourglass over every window of the program while it is busy. Shown
// twice, it stays until hidden twice: a long step may hold it while a part of
// that step holds it too.
void ShowBusyCursor(bool busy);

// Takes down every hourglass still up, as after a failure that left its step
// half-way: a message or a question must show the ordinary pointer.
void ClearBusyCursors();

// The hourglass for as long as the object lives.
class TBusyCursor {
public:
    TBusyCursor() { ShowBusyCursor(true); }
    ~TBusyCursor() { ShowBusyCursor(false); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

} // namespace jigsaws
