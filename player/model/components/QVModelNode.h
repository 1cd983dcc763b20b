#pragma once

#include <string>

#include "model/QVTypeId.h"
#include "model/resources/QVModelCompound.h"

// Base of the logic nodes of the navigation graph. It keeps the compound's clone:
// only its subclasses are ever created.
class QVModelNode : public QVModelCompound {
public:
    explicit QVModelNode(const std::string& name);
    QVModelNode(const QVModelNode& source);

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVModelNode>(); }
    const char* className() const override { return "QVModelNode"; }
    QVTypeId typeId() const override { return staticTypeId(); }
    bool isKindOf(QVTypeId typeId) const override {
        return typeId == staticTypeId() || QVModelCompound::isKindOf(typeId);
    }
};
