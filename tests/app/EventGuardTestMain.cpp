// The guard against errors leaving event handlers lives in the player's own
// application object, so these tests run under it instead of a plain one.

#include "AppTestRun.h"
#include "startup/PlayerApplication.h"

int main(int argc, char** argv) {
    return jigsaws::testing::RunAppTests<jigsaws::TPlayerApplication>(argc, argv);
}
