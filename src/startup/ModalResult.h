#pragma once

namespace jigsaws {

// The results the start-up windows end with, as their callers test them.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
};

} // namespace jigsaws
