/*
 * Holds the process-wide default-seeded mt19937, so runs repeat.
 */
#include "engine/base/RandomHelper.h"

namespace engine {

std::mt19937& RandomHelper::getEngine() {
    static std::mt19937 engine;
    return engine;
}

}  // namespace engine
