#include "model/QVTypeId.h"

#include <atomic>

QVTypeId qvNextTypeId() {
    // Zero is never handed out, so it can stand for "no class".
    static std::atomic<QVTypeId> counter{0};
    return ++counter;
}
