// Feeds arbitrary bytes to the record decoder as a record file of both kinds:
// first as attributes records, then as connections records over the models
// they made. Every failure must be an exception the loading step catches.
#include <cstdint>
#include <exception>

#include "RecordFuzzGame.h"
#include "model/QVModelController.h"

namespace {

void loadRecords(const std::uint8_t* data, std::size_t size, int passFlag) {
    try {
        QVModelController::shared()->loadRecords(data, size, passFlag);
    } catch (const std::exception&) {
        // Bad data: what the loading step logs before it ends the load.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The key table of the seeds' game, installed once.
    static const bool ready = [] {
        recordFuzzGame().entries();
        QVModelController::shared()->clean();
        return true;
    }();
    (void)ready;
    loadRecords(data, size, 0);
    loadRecords(data, size, 1);
    QVModelController::shared()->clean();
    return 0;
}
