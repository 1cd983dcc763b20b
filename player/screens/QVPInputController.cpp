#include "screens/QVPInputController.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "model/objects/QVModelLinker.h"
#include "objects/QVPObjectAsset.h"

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

void QVPInputController::killCharacters() {
    for (QVPObjectAsset* character : characters_) character->setState(QVPObject::kDying);
}

void QVPInputController::addLinker(b2RevoluteJoint* joint, std::shared_ptr<QVModelLinker> linker) {
    linkers_.push_back({joint, std::move(linker)});
}

void QVPInputController::removeLinkersOf(const std::vector<QVPObject*>& objects) {
    for (const QVPObject* object : objects) {
        b2Body* body = object ? object->body() : nullptr;
        if (!body) continue;
        for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next)
            std::erase_if(linkers_, [edge](const LinkerRecord& record) { return record.joint == edge->joint; });
    }
}
