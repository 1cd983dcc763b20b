#include "screens/QVPInputController.h"

#include <algorithm>

namespace {

std::map<int, std::vector<QVPObjectButton*>>& boundButtonLists() {
    static std::map<int, std::vector<QVPObjectButton*>> lists;
    return lists;
}

}  // namespace

QVPInputController* QVPInputController::getInstance() {
    static QVPInputController* controller = new QVPInputController();
    return controller;
}

// What an action moves (characters, linkers, listeners of components) joins
// the 2D world; until then an action only honours the enabled switch.
void QVPInputController::pressAction(int, engine::Ref*) {
    if (!enabled_) return;
}

void QVPInputController::releaseAction(int, engine::Ref*) {
    if (!enabled_) return;
}

void QVPInputController::bindButton(int keyValue, QVPObjectButton* button) {
    boundButtonLists()[keyValue].push_back(button);
}

void QVPInputController::unbindButton(int keyValue, QVPObjectButton* button) {
    auto found = boundButtonLists().find(keyValue);
    if (found == boundButtonLists().end()) return;
    std::erase(found->second, button);
}

std::vector<QVPObjectButton*> QVPInputController::boundButtons(int keyValue) {
    auto found = boundButtonLists().find(keyValue);
    return found == boundButtonLists().end() ? std::vector<QVPObjectButton*>() : found->second;
}

void QVPInputController::addCharacter(QVPObjectAsset* character) {
    if (character) characters_.push_back(character);
}
