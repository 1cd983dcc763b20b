// Builds game data with the player's own code.
//   qvgamedata sample <dir>   writes the sample game's data into <dir>/data/ and its
//                             start-up scripts into <dir>/scripts/
#include <cstdio>
#include <exception>
#include <string>

#include "QVSampleGame.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: qvgamedata sample <dir>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "sample") return usage();
    try {
        QVSampleGame::write(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qvgamedata: %s\n", e.what());
        return 1;
    }
    return 0;
}
