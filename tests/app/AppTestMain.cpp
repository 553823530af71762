/*
 * Runs the main window's tests with QApplication as the application object.
 */
#include "AppTestRun.h"

int main(int argc, char** argv) {
    return jigsaws::testing::RunAppTests<QApplication>(argc, argv);
}
