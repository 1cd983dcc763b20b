#pragma once

#include <memory>
#include <string>

#include "model/QVModel.h"

// A reusable piece of a 3D scene: its entity-asset children form a tree whose
// placed assets the controller registers and removes along with it.
class QVModelSubScene : public QVModel {
public:
    explicit QVModelSubScene(const std::string& name = "Sub Scene") : QVModel(name) {}
    QVModelSubScene(const QVModelSubScene& source) : QVModel(source) {}

    const char* className() const override { return "QVModelSubScene"; }
    QVTypeId typeId() const override { return staticTypeId(); }
    bool isKindOf(QVTypeId typeId) const override { return typeId == staticTypeId() || QVModel::isKindOf(typeId); }
    std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) override {
        return cloneModel<QVModelSubScene>(cloneChildren, registerCopy);
    }

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVModelSubScene>(); }
    static std::shared_ptr<QVModel> create() { return makeModel<QVModelSubScene>(); }
    static std::shared_ptr<QVModel> createCopy(const QVModelSubScene& source) {
        return makeModel<QVModelSubScene>(source);
    }
};
