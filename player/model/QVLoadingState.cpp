#include "model/QVLoadingState.h"

#include <algorithm>

void QVLoadingState::reset() {
    currentName = kFirstClassName;
    index = 0;
    loadedNames.clear();
    stage = 0;
    firstOfStage = true;
    failed = false;
    progress.exchange(0);
}

std::string QVLoadingState::fileName() const {
    if (stage == 0) return currentName + "." + std::to_string(index) + ".attributes.pack";
    if (stage == 1) return currentName + "." + std::to_string(index) + ".connections.pack";
    return std::string();
}

int QVLoadingState::nextStage() {
    if (stage == 2) return stage;
    currentName = kFirstClassName;
    index = 0;
    loadedNames.clear();
    ++stage;
    firstOfStage = true;
    if (stage == 2) progress.exchange(100);
    return stage;
}

void QVLoadingState::updateProgress(std::size_t total) {
    if (stage == 2) return;
    // An archive may hold more entries of one kind than there are classes, so
    // the share of a pass is capped at its half of the bar.
    const double share = total == 0 ? 0.0 : std::min(1.0, double(loadedNames.size()) / double(total));
    progress.exchange(static_cast<int>(share * 50.0 + stage * 50.0));
}

void QVLoadingState::endAsFailed() {
    stage = 2;
    failed = true;
    progress.exchange(100);
}
