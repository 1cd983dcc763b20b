#include "model/objects/gameplay/QVModelObjectScreenJump.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/resources/shapes/QVModelPolygon.h"

using Self = QVModelObjectScreenJump;

const QVAttributeRow Self::kAttributes[] = {
    {"Function", &Self::function_},
    {"Pause Current World", &Self::pauseCurrentWorld_},
};

Self::QVModelObjectScreenJump(const std::string& name)
    : QVModelIdentity(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
}

Self::QVModelObjectScreenJump(const Self& source)
    : QVModelIdentity(source), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::bindAll(*this, kAttributes);
}
