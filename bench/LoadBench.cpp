// Loading a generated game of 10,000 (and 100,000) models of mixed classes
// from loose files, the deflated archive and the AES-encrypted archive. Every
// ratio pairs two sides timed alike in one loop, one after the other in each
// iteration, so that both meet the same moments of a shared machine; a ratio
// is the median over the iterations of the second side's time over the
// first's:
// - BM_LoadFromLooseFiles: a bare msgpack decode of the same record bytes,
//   then a whole load from the loose files. "x_decode" is the load's
//   wall-clock time over the decode's, "x_decode_cpu" the same in this
//   thread's processor time (which does all of a loose load's work).
// - BM_LoadFromArchive, BM_LoadFromDeflatedArchive: a load from the loose
//   files, then one from the archive. "x_loose" is the archive's wall-clock
//   time over the loose files'; "cpu_all_ms" is the archive load's processor
//   time of all threads, workers included, which is what a load costs a
//   machine busy with other work.
// - BM_CostPerModelGrowth: a load of the 10,000-model game, then one of the
//   100,000-model game, of one form. "x_model_small" is a model's share of
//   the larger load over its share of the smaller one ("x_model_small_cpu" in
//   this thread's processor time).
// Each benchmark also reports the microseconds per model and the models per
// second of its main side and the peak resident memory of the run. Every
// game is loaded once before it is measured, so that all loads are timed
// alike: with the memory a previous load left.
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

Timing& operator+=(Timing& sum, const Timing& one) {
    sum.wall += one.wall;
    sum.cpu += one.cpu;
    sum.processCpu += one.processCpu;
    return sum;
}

struct GeneratedGame {
    std::size_t modelCount = 0;
    std::filesystem::path folder;
    std::vector<std::vector<std::uint8_t>> recordFiles;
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

// Times one call of the work in wall-clock time, this thread's processor time
// and the processor time of all threads.
template <typename Work>
Timing timed(Work&& work) {
    const Clock::time_point start = Clock::now();
    const double cpuStart = threadCpuSeconds();
    const double processCpuStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    work();
    return {std::chrono::duration<double>(Clock::now() - start).count(), threadCpuSeconds() - cpuStart,
            cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuStart};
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

// The loaded game's models freed, outside the timed loads: otherwise each
// load would pay for freeing what the side before it loaded, a game of
// another size in the growth pairing.
void unload() {
    QVModelController* controller = QVModelController::shared();
    controller->closeArchive();
    controller->clean();
}

// The resident memory that the loaded game's models hold, per model
// ("KiB/model"), measured while they are held and after freed memory went
// back: what keeping a game costs, so that a model's size cannot creep unseen.
void reportMemoryPerModel(benchmark::State& state, const GeneratedGame& game, double residentBefore) {
    malloc_trim(0);
    state.counters["KiB/model"] = (statusMiB("VmRSS") - residentBefore) * 1024.0 / double(game.modelCount);
}

// One whole load of the game in the form ("loose", "archive", "deflated"),
// run in the form's folder; false when the game did not load whole.
bool loadOnce(const GeneratedGame& game, const std::string& form) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(game.folder / form);
    const bool archive = form != "loose";
    const std::string password = QVArchivePassword::scrambled();
    QVModelController* controller = QVModelController::shared();
    controller->closeArchive();
    controller->clean();
    controller->setArchiveMode(archive);
    controller->openDataArchive("data/data.pkg", password);
    controller->clean();
    bool done = false;
    while (!done) done = archive ? controller->loadNextFromArchive(password) : controller->loadNextFromFiles();
    const bool whole = !controller->loadFailed() && controller->modelCount() == game.modelCount;
    controller->closeArchive();
    std::filesystem::current_path(previous);
    return whole;
}

// The second side of a pairing summed over the run, and the ratios of the
// iterations (second side over first) in wall-clock and in processor time.
struct Pair {
    Timing second;
    double loads = 0;
    std::vector<double> wallRatios;
    std::vector<double> cpuRatios;
};

double median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the two sides one after the other in every iteration, after one
// untimed run of each; stops with an error when a load is not whole. The
// reported time is the second side's.
template <typename First, typename Second>
Pair alternate(benchmark::State& state, First first, Second second) {
    Pair pair;
    if (!first() || !second()) {
        state.SkipWithError("the game did not load whole");
        return pair;
    }
    for (auto _ : state) {
        bool whole = true;
        unload();
        const Timing firstTiming = timed([&] { whole = first() && whole; });
        unload();
        const Timing secondTiming = timed([&] { whole = second() && whole; });
        pair.second += secondTiming;
        pair.wallRatios.push_back(secondTiming.wall / firstTiming.wall);
        pair.cpuRatios.push_back(secondTiming.cpu / firstTiming.cpu);
        if (!whole) {
            state.SkipWithError("the game did not load whole");
            break;
        }
        state.SetIterationTime(secondTiming.wall);
    }
    pair.loads = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    return pair;
}

void reportLoads(benchmark::State& state, const GeneratedGame& game, const Timing& loads, double count,
                 double residentBefore) {
    const double perLoad = loads.wall / count;
    state.counters["us/model"] = perLoad / double(game.modelCount) * 1e6;
    state.counters["models/s"] = double(game.modelCount) / perLoad;
    state.counters["peak_MiB"] = statusMiB("VmHWM");
    state.counters["peak_growth_MiB"] = statusMiB("VmHWM") - residentBefore;
    // The last load's game is still held.
    reportMemoryPerModel(state, game, residentBefore);
}

void finish() { QVModelController::shared()->clean(); }

void BM_LoadFromLooseFiles(benchmark::State& state) {
    const GeneratedGame& game = generatedGame(static_cast<std::size_t>(state.range(0)));
    const double residentBefore = resetPeakResident();
    const Pair pair = alternate(
        state,
        [&] {
            benchmark::DoNotOptimize(decodeRecords(game));
            return true;
        },
        [&] { return loadOnce(game, "loose"); });
    reportLoads(state, game, pair.second, pair.loads, residentBefore);
    state.counters["x_decode"] = median(pair.wallRatios);
    state.counters["x_decode_cpu"] = median(pair.cpuRatios);
    finish();
}

void loadArchiveAgainstLoose(benchmark::State& state, const char* form) {
    const GeneratedGame& game = generatedGame(static_cast<std::size_t>(state.range(0)));
    const double residentBefore = resetPeakResident();
    const Pair pair =
        alternate(state, [&] { return loadOnce(game, "loose"); }, [&] { return loadOnce(game, form); });
    reportLoads(state, game, pair.second, pair.loads, residentBefore);
    state.counters["x_loose"] = median(pair.wallRatios);
    state.counters["cpu_all_ms"] = pair.second.processCpu / pair.loads * 1e3;
    finish();
}

void BM_LoadFromArchive(benchmark::State& state) { loadArchiveAgainstLoose(state, "archive"); }
// The same archive without encryption: what the AES key derivation costs.
void BM_LoadFromDeflatedArchive(benchmark::State& state) { loadArchiveAgainstLoose(state, "deflated"); }

// Ten times the models should cost ten times the time: a model's share of the
// larger load over its share of the smaller one.
void costPerModelGrowth(benchmark::State& state, const char* form) {
    const GeneratedGame& small = generatedGame(kSmallGame);
    const GeneratedGame& large = generatedGame(10 * kSmallGame);
    const double residentBefore = resetPeakResident();
    const Pair pair =
        alternate(state, [&] { return loadOnce(small, form); }, [&] { return loadOnce(large, form); });
    reportLoads(state, large, pair.second, pair.loads, residentBefore);
    const double scale = double(small.modelCount) / double(large.modelCount);
    state.counters["x_model_small"] = median(pair.wallRatios) * scale;
    state.counters["x_model_small_cpu"] = median(pair.cpuRatios) * scale;
    finish();
}

// Enough runs of each size that three runs of a benchmark agree within a few
// per cent. The iteration count is one for all the arguments of a benchmark,
// so each size is registered on its own.
constexpr benchmark::IterationCount kSmallGameLoads = 20;
constexpr benchmark::IterationCount kLargeGameLoads = 4;

}  // namespace

BENCHMARK(BM_LoadFromLooseFiles)->Arg(kSmallGame)->Iterations(kSmallGameLoads)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromLooseFiles)->Arg(10 * kSmallGame)->Iterations(kLargeGameLoads)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromDeflatedArchive)->Arg(kSmallGame)->Iterations(kSmallGameLoads)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromDeflatedArchive)->Arg(10 * kSmallGame)->Iterations(kLargeGameLoads)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromArchive)->Arg(kSmallGame)->Iterations(kSmallGameLoads)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromArchive)->Arg(10 * kSmallGame)->Iterations(kLargeGameLoads)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(costPerModelGrowth, loose, "loose")->Iterations(kLargeGameLoads)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(costPerModelGrowth, archive, "archive")->Iterations(kLargeGameLoads)->UseManualTime()->Unit(benchmark::kMillisecond);
