/*
 * Defines the screen jump's two attributes, Function and Pause Current World, neither with a value
 * in the table. It builds a 60-unit square body for each new or copied jump.
 */
#include "model/objects/gameplay/QVModelObjectScreenJump.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/resources/shapes/QVModelPolygon.h"

const QVAttributeRow QVModelObjectScreenJump::kAttributes[] = {
    {"Function", &QVModelObjectScreenJump::function_},
    {"Pause Current World", &QVModelObjectScreenJump::pauseCurrentWorld_},
};

QVModelObjectScreenJump::QVModelObjectScreenJump(const std::string& name)
    : QVModelIdentity(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelObjectScreenJump::QVModelObjectScreenJump(const QVModelObjectScreenJump& source)
    : QVModelIdentity(source), collisionShape_(makeSquareShape(kShapeSide)) {
    // The copy binds the table rather than creating the attributes again.
    QVAttributeRow::bindAll(*this, kAttributes);
}
