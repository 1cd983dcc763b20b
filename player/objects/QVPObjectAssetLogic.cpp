/*
 * Applies a logic trigger's modifiers to a unit that starts touching it. beginContact keeps only
 * unit assets whose obstacle asset id matches the logic model's affected asset id. It then changes
 * velocity, spin and placement in that order, each using the same add, multiply or replace
 * operation read from the model's text. Units that move linearly are changed through their own
 * velocity and angular speed, and physics-driven units through their Box2D body. Position and
 * rotation are only queued, on QVPObjectAssetUnit targets, while scale is set at once on any
 * asset.
 */
#include "objects/QVPObjectAssetLogic.h"

#include <box2d/box2d.h>

#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/gameplay/QVModelObjectLogic.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "objects/QVPObjectAssetUnit.h"

namespace {

using Operation = QVPObjectAssetUnit::Operation;

// Brings an added or replacing spin modifier into the body's scale; a multiplying factor has no
// unit and needs no conversion.
constexpr float kAngularUnit = 1.0f / QVPObjectAsset::kVelocityUnit;

// Adding 0 or multiplying by 1 would change nothing, so guarded parts skip them.
bool changesSomething(Operation operation, float value) {
    if (operation == Operation::Add) return value != 0.0f;
    if (operation == Operation::Multiply) return value != 1.0f;
    // Replace always counts, even with 0 or 1, because it overwrites the value; any other
    // operation, such as none, changes nothing.
    return operation == Operation::Replace;
}

// Turns the operation back into the text form that the unit's pending changes take; anything
// unknown becomes "kNone".
const char* operationText(Operation operation) {
    switch (operation) {
        case Operation::Add: return "kAdd";
        case Operation::Multiply: return "kMultiply";
        case Operation::Replace: return "kReplace";
        default: return "kNone";
    }
}

// Each change method parses the model's operation text again rather than keeping it.
Operation operationOf(const QVModelObjectLogic& logic) {
    return QVPObjectAssetUnit::operationFromText(logic.affectOperation()->value());
}

}  // namespace

QVPObjectAssetLogic* QVPObjectAssetLogic::create(const std::shared_ptr<QVModelObject>& model) {
    auto* logic = new QVPObjectAssetLogic(model);
    logic->autorelease();
    return logic;
}

QVPObjectAssetLogic::QVPObjectAssetLogic(const std::shared_ptr<QVModelObject>& model) : QVPObjectAsset(model) {
    setTypeFlags(kLogic);
    setDestroyType(kDestroyNo);
    setCollisionKind(1);
    setLinearMovement(false);
    setSleepMode(0);
}

std::shared_ptr<QVModelObjectLogic> QVPObjectAssetLogic::logicModel() const {
    return modelCast<QVModelObjectLogic>(baseModel());
}

void QVPObjectAssetLogic::beginContact(QVPObject* other, b2Contact* contact, bool fromListener) {
    (void)contact, (void)fromListener;
    auto logic = logicModel();
    auto* unit = dynamic_cast<QVPObjectAsset*>(other);
    if (!logic || !unit || !unit->hasTypeFlag(kUnit)) return;
    auto unitModel = unit->model();
    auto obstacle = unitModel ? modelKindCast<QVModelAssetObstacle>(unitModel->getAsset()) : nullptr;
    // Only a unit built from the obstacle that the logic names is affected; with affected id 12, a
    // unit made from obstacle 7 is skipped.
    if (!obstacle || obstacle->id() != logic->getAffectedAssetId()) return;
    changeLinearVelocity(*logic, *unit);
    changeAngularVelocity(*logic, *unit);
    changePlacement(*logic, *unit);
}

void QVPObjectAssetLogic::changeLinearVelocity(const QVModelObjectLogic& logic, QVPObjectAsset& unit) const {
    const bool setX = logic.isLinearVelocityXModified();
    const bool setY = logic.isLinearVelocityYModified();
    if (!setX && !setY) return;
    const Operation operation = operationOf(logic);
    const engine::Vec2 m = logic.linearVelocityModifier()->value();
    b2Body* body = unit.body();
    // A physics-driven unit with no body has no velocity to read or write, so it is left alone.
    if (!unit.isLinearMovement() && !body) return;
    engine::Vec2 v = unit.velocity();
    if (!unit.isLinearMovement()) {
        const b2Vec2 bodyVelocity = body->GetLinearVelocity();
        // Body velocity is in metres a second; dividing by metres-per-point and the velocity unit
        // puts it in the modifier's units, and the write below multiplies back.
        v = engine::Vec2(bodyVelocity.x, bodyVelocity.y) * (1.0f / kMetresPerPoint / kVelocityUnit);
    }
    // Axes that are not flagged keep their value; unlike the other changes, this one is not
    // guarded by changesSomething.
    if (setX) v.x = QVPObjectAssetUnit::applyOperation(operation, v.x, m.x);
    if (setY) v.y = QVPObjectAssetUnit::applyOperation(operation, v.y, m.y);
    if (unit.isLinearMovement()) {
        unit.setVelocity(v);
        return;
    }
    body->SetLinearVelocity(b2Vec2(v.x * kMetresPerPoint * kVelocityUnit, v.y * kMetresPerPoint * kVelocityUnit));
}

void QVPObjectAssetLogic::changeAngularVelocity(const QVModelObjectLogic& logic, QVPObjectAsset& unit) const {
    if (!logic.isAngularVelocityModified()) return;
    const Operation operation = operationOf(logic);
    const float m = logic.angularVelocityModifier()->value();
    // With Multiply and m = 1, or Add and m = 0, the spin is left untouched.
    if (!changesSomething(operation, m)) return;
    if (unit.isLinearMovement()) {
        unit.setAngularSpeed(QVPObjectAssetUnit::applyOperation(operation, unit.angularSpeed(), m));
        return;
    }
    b2Body* body = unit.body();
    if (!body) return;
    const float omega = body->GetAngularVelocity();
    // The body spins in radians a second; the modifier counts in velocity units.
    const float scaled = operation == Operation::Multiply ? m : m * kAngularUnit;
    body->SetAngularVelocity(QVPObjectAssetUnit::applyOperation(operation, omega, scaled));
}

void QVPObjectAssetLogic::changePlacement(const QVModelObjectLogic& logic, QVPObjectAsset& unit) const {
    const Operation operation = operationOf(logic);
    const std::string text = operationText(operation);
    const engine::Vec2 position = logic.positionModifier()->value();
    // Position and rotation changes are only queued, and only on QVPObjectAssetUnit targets; other
    // assets keep their place and rotation.
    if (auto* target = dynamic_cast<QVPObjectAssetUnit*>(&unit)) {
        if (logic.isPositionXModified() && changesSomething(operation, position.x))
            target->setPendingChangeX(position.x, text);
        if (logic.isPositionYModified() && changesSomething(operation, position.y))
            target->setPendingChangeY(position.y, text);
        const float rotation = logic.rotationModifier()->value();
        if (logic.isRotationModified() && changesSomething(operation, rotation))
            target->setPendingChangeRotation(rotation, text);
    }
    // Scale is applied at once to any asset, with the current scale as the operand, e.g. Multiply
    // 2 on scale 0.5 gives 1.
    const engine::Vec2 scale = logic.scaleModifier()->value();
    if (logic.isScaleXModified() && changesSomething(operation, scale.x))
        unit.setScaleX(QVPObjectAssetUnit::applyOperation(operation, unit.getScaleX(), scale.x));
    if (logic.isScaleYModified() && changesSomething(operation, scale.y))
        unit.setScaleY(QVPObjectAssetUnit::applyOperation(operation, unit.getScaleY(), scale.y));
}
