#pragma once

#include <memory>
#include <string>

#include "model/QVAttributeNames.h"
#include "model/QVBaseAttribute.h"
#include "model/QVModel.h"
#include "model/QVTypeId.h"

// The identity every hand-written model class shares: its class name, its own type
// id, the kind test through its hand-written ancestors, and the creators that the
// class factory and clone use. A class takes it by deriving through this layer:
//
//     class QVModelObjectFlag : public QVModelIdentity<QVModelObjectFlag, QVModelObjectAsset> {
//     public:
//         static constexpr const char* kClassName = "QVModelObjectFlag";
//         static constexpr const char* kDefaultName = "Flag";
//         ...
//     };
//
// Generated layers (QVBaseModel...) derive from their parent directly and so answer
// with the identity of their nearest hand-written ancestor. KindParent names the
// ancestor whose kind test this class extends; it is the direct parent except where
// a class deliberately leaves its parent out of its kind test.
template <class Self, class Parent, class KindParent = Parent>
class QVModelIdentity : public Parent {
public:
    using Parent::Parent;

    static QVTypeId staticTypeId() { return qvTypeIdOf<Self>(); }

    const char* className() const override { return Self::kClassName; }
    QVTypeId typeId() const override { return staticTypeId(); }
    bool isKindOf(QVTypeId typeId) const override {
        return typeId == staticTypeId() || KindParent::isKindOf(typeId);
    }

    // A new model with the class's default name, not registered.
    static std::shared_ptr<QVModel> create() { return QVModel::makeModel<Self>(Self::kDefaultName); }

    // A copy with a new id; the class's copy constructor re-binds its attribute members.
    static std::shared_ptr<QVModel> createCopy(const Self& source) { return QVModel::makeModel<Self>(source); }

    // The copy is registered only when asked and when this model is registered; it
    // is registered before its children arrive.
    std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) override {
        std::shared_ptr<QVModel> copy = createCopy(static_cast<const Self&>(*this));
        if (registerCopy) copy->registerLikeSource(*this);
        copy->copyChildren(*this, cloneChildren, registerCopy, false);
        return copy;
    }

protected:
    QVModelIdentity(const QVModelIdentity& source) = default;
};

// Gives an attribute that a base class created the name a subclass knows it by.
// Records are matched by attribute name, so the subclass's name is the one read
// and written. A base that does not create the attribute leaves nothing to rename.
inline QVBaseAttribute* renameInheritedAttribute(QVModel& model, const std::string& from, const std::string& to,
                                                 bool silent) {
    QVBaseAttribute* inherited = model.attribute(from);
    if (inherited) inherited->setName(QVAttributeNames::intern(to), silent);
    return inherited;
}
