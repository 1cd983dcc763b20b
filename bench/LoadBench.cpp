// Loading a generated game of 10,000 (and 100,000) models of mixed classes,
// from loose files, the deflated archive and the AES-encrypted archive, beside
// a baseline that only decodes the same record bytes with msgpack. Reports
// models per second, microseconds per model, the peak resident memory of each
// run, and the ratios the load's speed is judged by: "x_decode" to the bare
// decode of the same bytes, "x_loose" (archives) to the loose files' time of
// the same game measured earlier in the same run. On a machine busy with other
// work the wall-clock ratios swing widely, so the loose files also report
// "x_decode_cpu", the same ratio in processor time of the loading thread (which
// does all of a loose load's work). The archives report "cpu_all_ms", the
// processor time of all threads per load, workers included, which is what a
// load costs a machine busy with other work.
//
// Each run loads its game once before it measures, so that the 10,000 and the
// 100,000 models are timed alike: both with the memory a previous load left.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <msgpack.hpp>

#include "QVGameDataWriter.h"
#include "model/QVArchivePassword.h"
#include "model/QVAttributePool.h"
#include "model/QVKeyDictionary.h"
#include "model/QVModel.h"
#include "model/QVModelClassTable.h"
#include "model/QVModelController.h"

namespace {

// Every this many models a parent takes the following ones as children, so the
// game has connections records too.
constexpr std::size_t kFamilySize = 10;
constexpr std::size_t kSmallGame = 10000;

// The time spent by the calling thread on a processor.
double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double threadCpuSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

struct Timing {
    double wall = 0;
    double cpu = 0;
    double processCpu = 0;
};

struct GeneratedGame {
    std::size_t modelCount = 0;
    std::filesystem::path folder;
    std::vector<std::vector<std::uint8_t>> recordFiles;
    // Seconds per load of each form, as measured so far in this run.
    std::map<std::string, double> loadSeconds;
    std::map<std::string, double> loadCpuSeconds;
};

using Clock = std::chrono::steady_clock;

// Classes whose creators make plain new models (the general settings is shared).
std::vector<std::string> mixedClasses() {
    std::vector<std::string> names;
    for (const QVModelClassRow& row : modelClassTable())
        if (std::string(row.className) != "QVModelGeneralSettings") names.push_back(row.className);
    return names;
}

GeneratedGame makeGame(std::size_t modelCount) {
    GeneratedGame made;
    made.modelCount = modelCount;
    char pattern[] = "/tmp/qvloadbench-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    made.folder = pattern;

    QVModelController* controller = QVModelController::shared();
    QVGameDataWriter writer;
    writer.add(controller->createModel("QVModelGeneralSettings"));
    const std::vector<std::string> classes = mixedClasses();
    std::shared_ptr<QVModel> parent;
    for (std::size_t i = 0; writer.models().size() < modelCount; ++i) {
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
}

// Each game is made once, on first use; its folder goes when the program ends.
std::map<std::size_t, std::unique_ptr<GeneratedGame>>& games() {
    static struct Games {
        std::map<std::size_t, std::unique_ptr<GeneratedGame>> byCount;
        ~Games() {
            std::error_code ignored;
            for (const auto& [count, game] : byCount) std::filesystem::remove_all(game->folder, ignored);
        }
    } made;
    return made.byCount;
}

GeneratedGame& generatedGame(std::size_t modelCount) {
    std::unique_ptr<GeneratedGame>& game = games()[modelCount];
    if (!game) game = std::make_unique<GeneratedGame>(makeGame(modelCount));
    return *game;
}

// Only what msgpack itself does: one zone per record, every record decoded.
std::size_t decodeRecords(const GeneratedGame& game) {
    std::size_t maps = 0;
    for (const auto& file : game.recordFiles) {
        std::size_t offset = 0;
        while (offset < file.size()) {
            msgpack::object_handle handle =
                msgpack::unpack(reinterpret_cast<const char*>(file.data()), file.size(), offset);
            maps += handle.get().type == msgpack::type::MAP;
        }
    }
    return maps;
}

// The bare decode's time, best of a few runs, measured beside each load so
// that a ratio never compares figures of different moments of a busy machine.
Timing decodeSeconds(const GeneratedGame& game) {
    Timing best{1e9, 1e9};
    for (int run = 0; run < 5; ++run) {
        const Clock::time_point start = Clock::now();
        const double cpuStart = threadCpuSeconds();
        benchmark::DoNotOptimize(decodeRecords(game));
        best.cpu = std::min(best.cpu, threadCpuSeconds() - cpuStart);
        best.wall = std::min(best.wall, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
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
// Freed memory is handed back first, the attributes' pool's too (which a
// clean keeps for the next load), so that the peak shows what a run needs.
double resetPeakResident() {
    QVAttributePool::releaseMemory();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusMiB("VmRSS");
}

void reportCounters(benchmark::State& state, const GeneratedGame& game, double residentBefore) {
    state.counters["models/s"] = benchmark::Counter(double(game.modelCount), benchmark::Counter::kIsRate |
                                                                                 benchmark::Counter::kIsIterationInvariant);
    state.counters["peak_MiB"] = statusMiB("VmHWM");
    state.counters["peak_growth_MiB"] = statusMiB("VmHWM") - residentBefore;
}

// The resident memory that the loaded game's models hold, per model
// ("KiB/model"), measured while they are held and after freed memory went
// back: what keeping a game costs, so that a model's size cannot creep unseen.
void reportMemoryPerModel(benchmark::State& state, const GeneratedGame& game, double residentBefore) {
    malloc_trim(0);
    state.counters["KiB/model"] = (statusMiB("VmRSS") - residentBefore) * 1024.0 / double(game.modelCount);
}

// A larger game's cost per model as a ratio to the smallest game's, of the
// same form, measured earlier in this run ("x_model_small"; in processor time
// "x_model_small_cpu").
void reportGrowth(benchmark::State& state, const GeneratedGame& game, const std::string& form) {
    const auto found = games().find(kSmallGame);
    if (found == games().end() || found->second.get() == &game) return;
    const GeneratedGame& small = *found->second;
    if (!small.loadSeconds.count(form)) return;
    const double scale = double(small.modelCount) / double(game.modelCount);
    state.counters["x_model_small"] = game.loadSeconds.at(form) * scale / small.loadSeconds.at(form);
    state.counters["x_model_small_cpu"] = game.loadCpuSeconds.at(form) * scale / small.loadCpuSeconds.at(form);
}

void loadGame(benchmark::State& state, const char* form) {
    GeneratedGame& game = generatedGame(static_cast<std::size_t>(state.range(0)));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(game.folder / form);
    const bool archive = std::string(form) != "loose";
    QVModelController* controller = QVModelController::shared();
    const std::string password = QVArchivePassword::scrambled();
    const double residentBefore = resetPeakResident();
    const auto loadOnce = [&] {
        controller->closeArchive();
        controller->clean();
        controller->setArchiveMode(archive);
        controller->openDataArchive("data/data.pkg", password);
        controller->clean();
        bool done = false;
        while (!done) done = archive ? controller->loadNextFromArchive(password) : controller->loadNextFromFiles();
        return !controller->loadFailed() && controller->modelCount() == game.modelCount;
    };
    loadOnce();
    Timing spent;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const double cpuStart = threadCpuSeconds();
        const double processCpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const bool whole = loadOnce();
        spent.cpu += threadCpuSeconds() - cpuStart;
        spent.processCpu += cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuStart;
        spent.wall += std::chrono::duration<double>(Clock::now() - start).count();
        if (!whole) {
            state.SkipWithError("the game did not load whole");
            break;
        }
    }
    reportCounters(state, game, residentBefore);
    reportMemoryPerModel(state, game, residentBefore);
    const double loads = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    const double perLoad = spent.wall / loads;
    game.loadSeconds[form] = perLoad;
    game.loadCpuSeconds[form] = spent.cpu / loads;
    state.counters["us/model"] = perLoad / double(game.modelCount) * 1e6;
    reportGrowth(state, game, form);
    const Timing decode = decodeSeconds(game);
    state.counters["x_decode"] = perLoad / decode.wall;
    if (!archive) state.counters["x_decode_cpu"] = spent.cpu / loads / decode.cpu;
    if (archive) state.counters["cpu_all_ms"] = spent.processCpu / loads * 1e3;
    if (game.loadSeconds.count("loose") && std::string(form) != "loose")
        state.counters["x_loose"] = perLoad / game.loadSeconds["loose"];
    controller->closeArchive();
    controller->clean();
    std::filesystem::current_path(previous);
}

void BM_LoadFromArchive(benchmark::State& state) { loadGame(state, "archive"); }
// The same archive without encryption: what the AES key derivation costs.
void BM_LoadFromDeflatedArchive(benchmark::State& state) { loadGame(state, "deflated"); }
void BM_LoadFromLooseFiles(benchmark::State& state) { loadGame(state, "loose"); }

void BM_DecodeRecordsOnly(benchmark::State& state) {
    const GeneratedGame& game = generatedGame(static_cast<std::size_t>(state.range(0)));
    const double residentBefore = resetPeakResident();
    for (auto _ : state) benchmark::DoNotOptimize(decodeRecords(game));
    reportCounters(state, game, residentBefore);
}

// Ten times the models, to show that the cost per model and the memory grow
// linearly.
void gameSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(kSmallGame)->Arg(10 * kSmallGame)->Unit(benchmark::kMillisecond);
}

}  // namespace

// The loose files first: the archives' "x_loose" compares with their time.
BENCHMARK(BM_DecodeRecordsOnly)->Apply(gameSizes);
BENCHMARK(BM_LoadFromLooseFiles)->Apply(gameSizes);
BENCHMARK(BM_LoadFromDeflatedArchive)->Apply(gameSizes);
BENCHMARK(BM_LoadFromArchive)->Apply(gameSizes);
