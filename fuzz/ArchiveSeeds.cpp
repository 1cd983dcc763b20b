// Writes small archives into the folder given, one file each: one entry of
// each kind, a whole game, and names held more than once. Only the single
// AES seed encrypts with AES: each AES entry read costs a key derivation,
// which would slow every input mutated from it a hundredfold.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "QVDataArchiveWriter.h"
#include "RecordFuzzGame.h"
#include "model/QVArchivePassword.h"

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> recordLike(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i % 5 == 0 ? 0x80 | i % 16 : 'A' + i % 26);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const QVEntryMethod methods[] = {QVEntryMethod::Stored, QVEntryMethod::Deflated, QVEntryMethod::Traditional,
                                     QVEntryMethod::Aes256};
    try {
        int n = 0;
        for (auto method : methods) {
            QVDataArchiveWriter::write(folder / ("single-" + std::to_string(n++) + ".pkg"),
                                       {{"Keys.pack", recordLike(300), method}});
        }
        // A whole game of several record files, the entries' methods taken in turn.
        int entry = 0;
        recordFuzzGame().writeArchive(folder / "game.pkg", [&](const std::string&) { return methods[entry++ % 3]; });
        // Names held twice: the first entry of a name counts.
        QVDataArchiveWriter::writeWithRepeatedNames(
            folder / "repeated.pkg",
            {{"Keys.pack", recordLike(120), QVEntryMethod::Traditional},
             {"QVModelFont.0.attributes.pack", recordLike(90), QVEntryMethod::Deflated},
             {"Keys.pack", recordLike(60), QVEntryMethod::Traditional},
             {"QVModelFont.0.attributes.pack", recordLike(30), QVEntryMethod::Stored}},
            QVArchivePassword::unscramble(QVArchivePassword::scrambled()));
        QVDataArchiveWriter::write(folder / "mixed.pkg", {{"images/", {}},
                                                          {"Keys.pack", bytesOf("id\nClass Name\n"), QVEntryMethod::Deflated},
                                                          {"QVModelFont.0.attributes.pack", recordLike(200), QVEntryMethod::Traditional},
                                                          {"QVModelFont.0.connections.pack", recordLike(50), QVEntryMethod::Stored},
                                                          {"images/QVModelSprite_1.png", {}, QVEntryMethod::Deflated}});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
