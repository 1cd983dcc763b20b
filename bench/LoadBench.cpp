// Loading a generated game of 10,000 models of mixed classes, from the
// AES-encrypted archive and from loose files, beside a baseline that only
// decodes the same record bytes with msgpack. Reports models per second and
// the peak resident memory of each run.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "QVGameDataWriter.h"
#include "model/QVArchivePassword.h"
#include "model/QVKeyDictionary.h"
#include "model/QVModel.h"
#include "model/QVModelClassTable.h"
#include "model/QVModelController.h"

namespace {

constexpr std::size_t kModelCount = 10000;
// Every this many models a parent takes the following ones as children, so the
// game has connections records too.
constexpr std::size_t kFamilySize = 10;

struct GeneratedGame {
    std::filesystem::path folder;
    std::vector<std::vector<std::uint8_t>> recordFiles;
};

// Classes whose creators make plain new models (the general settings is shared).
std::vector<std::string> mixedClasses() {
    std::vector<std::string> names;
    for (const QVModelClassRow& row : modelClassTable())
        if (std::string(row.className) != "QVModelGeneralSettings") names.push_back(row.className);
    return names;
}

const GeneratedGame& generatedGame() {
    static const GeneratedGame game = [] {
        GeneratedGame made;
        char pattern[] = "/tmp/qvloadbench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        made.folder = pattern;

        QVModelController* controller = QVModelController::shared();
        QVGameDataWriter writer;
        writer.add(controller->createModel("QVModelGeneralSettings"));
        const std::vector<std::string> classes = mixedClasses();
        std::shared_ptr<QVModel> parent;
        for (std::size_t i = 0; writer.models().size() < kModelCount; ++i) {
            std::shared_ptr<QVModel> model = controller->createModel(classes[i % classes.size()]);
            model->setName("model " + std::to_string(i));
            if (i % kFamilySize == 0)
                parent = model;
            else
                parent->appendChild(model, true);
            writer.add(model);
        }
        writer.writeFolder(made.folder / "loose" / "data");
        writer.writeArchive(made.folder / "archive" / "data" / "data.pkg",
                            [](const std::string&) { return QVEntryMethod::Aes256; });
        writer.writeArchive(made.folder / "deflated" / "data" / "data.pkg",
                            [](const std::string&) { return QVEntryMethod::Deflated; });
        for (const QVDataEntry& entry : writer.entries())
            if (entry.name != "Keys.pack") made.recordFiles.push_back(entry.bytes);
        controller->clean();
        installKeyTable({});
        return made;
    }();
    // The game's folder goes when the program ends.
    static const struct Remover {
        ~Remover() {
            std::error_code ignored;
            std::filesystem::remove_all(generatedGame().folder, ignored);
        }
    } remover;
    return game;
}

// A field of /proc/self/status in MiB: "VmHWM" is the peak resident memory
// since the last reset, "VmRSS" the resident memory now.
double statusMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::atof(line.c_str() + prefix.size()) / 1024.0;
    return 0;
}

// Starts a new peak at the present resident memory; returns that memory.
// Freed memory is handed back first, so that the peak shows what a run needs.
double resetPeakResident() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusMiB("VmRSS");
}

void reportCounters(benchmark::State& state, double residentBefore) {
    state.counters["models/s"] = benchmark::Counter(double(kModelCount), benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kIsIterationInvariant);
    state.counters["peak_MiB"] = statusMiB("VmHWM");
    state.counters["peak_growth_MiB"] = statusMiB("VmHWM") - residentBefore;
}

void loadGame(benchmark::State& state, const char* form) {
    const GeneratedGame& game = generatedGame();
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(game.folder / form);
    const bool archive = std::string(form) != "loose";
    QVModelController* controller = QVModelController::shared();
    const std::string password = QVArchivePassword::scrambled();
    const double residentBefore = resetPeakResident();
    for (auto _ : state) {
        controller->closeArchive();
        controller->clean();
        controller->setArchiveMode(archive);
        controller->openDataArchive("data/data.pkg", password);
        controller->clean();
        bool done = false;
        while (!done) done = archive ? controller->loadNextFromArchive(password) : controller->loadNextFromFiles();
        if (controller->loadFailed() || controller->modelCount() != kModelCount) {
            state.SkipWithError("the game did not load whole");
            break;
        }
    }
    reportCounters(state, residentBefore);
    controller->closeArchive();
    controller->clean();
    std::filesystem::current_path(previous);
}

void BM_LoadFromArchive(benchmark::State& state) { loadGame(state, "archive"); }
// The same archive without encryption: what the AES key derivation costs.
void BM_LoadFromDeflatedArchive(benchmark::State& state) { loadGame(state, "deflated"); }
void BM_LoadFromLooseFiles(benchmark::State& state) { loadGame(state, "loose"); }

// Only what msgpack itself does: one zone per record, every record decoded.
void BM_DecodeRecordsOnly(benchmark::State& state) {
    const GeneratedGame& game = generatedGame();
    const double residentBefore = resetPeakResident();
    for (auto _ : state) {
        std::size_t maps = 0;
        for (const auto& file : game.recordFiles) {
            std::size_t offset = 0;
            while (offset < file.size()) {
                msgpack::object_handle handle =
                    msgpack::unpack(reinterpret_cast<const char*>(file.data()), file.size(), offset);
                maps += handle.get().type == msgpack::type::MAP;
            }
        }
        benchmark::DoNotOptimize(maps);
    }
    reportCounters(state, residentBefore);
}

}  // namespace

BENCHMARK(BM_DecodeRecordsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromLooseFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromDeflatedArchive)->Unit(benchmark::kMillisecond);
