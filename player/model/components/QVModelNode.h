#pragma once

#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVTypeId.h"
#include "model/resources/QVModelCompound.h"

// Base of the logic nodes of the navigation graph (such as the random node): a compound
// with the input port "Load" that names the model the navigation goes on to. It keeps the
// compound's clone: only its subclasses are ever created.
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

    // The model the node leads to; a node class that names none leads nowhere.
    virtual std::shared_ptr<QVModel> nextModel() { return nullptr; }

    QVAttribute* loadPort() const { return load_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttribute* load_ = nullptr;
};
