/*
 * Keeps a direction as the sum of the unit steps of the held movement keys, with the WASD and
 * arrow groups enabled by the model's key type. A press adds its key's step and a release
 * subtracts it, and each change emits both components.
 */
#include "components/QVComponentKeyMove.h"

#include <algorithm>
#include <iterator>

#include "model/components/input/QVModelComponentKeyMove.h"

namespace {

enum class KeyGroup { Wasd, Arrows };

struct MoveKey {
    int keyCode;
    KeyGroup group;
    float x;
    float y;
};

const MoveKey kMoveKeys[] = {
    {124, KeyGroup::Wasd, -1.0f, 0.0f},   // A
    {26, KeyGroup::Arrows, -1.0f, 0.0f},  // Left
    {127, KeyGroup::Wasd, 1.0f, 0.0f},    // D
    {27, KeyGroup::Arrows, 1.0f, 0.0f},   // Right
    {146, KeyGroup::Wasd, 0.0f, -1.0f},   // W
    {28, KeyGroup::Arrows, 0.0f, -1.0f},  // Up
    {142, KeyGroup::Wasd, 0.0f, 1.0f},    // S
    {29, KeyGroup::Arrows, 0.0f, 1.0f},   // Down
};

}  // namespace

void QVComponentKeyMove::init(const std::shared_ptr<QVModelComponent>& model) {
    QVComponent::init(model);
    auto keyMove = modelCast<QVModelComponentKeyMove>(model);
    const std::string keyType = keyMove ? keyMove->keyType() : std::string();
    // Any other key type, or none at all, leaves both groups off, so every key is ignored.
    wasdEnabled_ = keyType == "kAll" || keyType == "kWASD";
    arrowsEnabled_ = keyType == "kAll" || keyType == "kArrow";
}

bool QVComponentKeyMove::stepOf(int keyCode, engine::Vec2& step) const {
    const auto* key = std::find_if(std::begin(kMoveKeys), std::end(kMoveKeys),
                                   [keyCode](const MoveKey& row) { return row.keyCode == keyCode; });
    if (key == std::end(kMoveKeys)) return false;
    if (!(key->group == KeyGroup::Wasd ? wasdEnabled_ : arrowsEnabled_)) return false;
    step = engine::Vec2(key->x, key->y);
    return true;
}

void QVComponentKeyMove::keyPressed(int keyCode, engine::Event*) {
    engine::Vec2 step;
    // A second press of a key already held is ignored, so repeats cannot add its step twice; D and
    // Right held together still give X 2.
    if (!stepOf(keyCode, step) || !held_.insert(keyCode).second) return;
    move(step);
}

void QVComponentKeyMove::keyReleased(int keyCode, engine::Event*) {
    engine::Vec2 step;
    // A release with no recorded press changes nothing.
    if (!stepOf(keyCode, step) || held_.erase(keyCode) == 0) return;
    move(-step);
}

void QVComponentKeyMove::move(engine::Vec2 step) {
    direction_ += step;
    emitNumber(modelAttribute("X"), direction_.x);
    emitNumber(modelAttribute("Y"), direction_.y);
}
