#include "app/QVLockStateText.h"

#include <unordered_set>

#include "app/QVProgressText.h"
#include "model/objects/QVLockStateTable.h"

std::string serializeLockStates() {
    std::string text;
    bool first = true;
    for (const auto& [name, state] : QVLockStateTable::shared().entries()) {
        if (!first) text += ';';
        first = false;
        text += escapeName(name) + (state ? ":1" : ":0");
    }
    return text;
}

void parseLockStates(const std::string& text) {
    QVLockStateTable& table = QVLockStateTable::shared();
    // Lock buttons keep references into the table, so it is reset in place
    // rather than emptied; a locked entry reads as a missing one would.
    table.lockAll();
    std::unordered_set<std::string> seen;
    for (const auto& part : splitProgressParts(text)) {
        std::string name = unescapeName(part.name);
        if (!seen.insert(name).second) continue;
        // The flag is read like every saved number: "1" is set, anything else
        // (a missing flag too) is cleared.
        bool flag = readProgressFlag(part.values);
        table.stateOf(name) = flag ? QVLockStateTable::kLocked : QVLockStateTable::kUnlocked;
    }
    table.notifyListeners();
}
