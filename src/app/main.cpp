#include "app/frmPlayer.h"
#include "startup/Player.h"

int main(int argc, char* argv[]) {
    return jigsaws::Player(argc, argv, [](jigsaws::TPlayerSession& session) {
        return jigsaws::MakeMainWindow(std::make_unique<jigsaws::TfrmPlayer>(session));
    });
}
