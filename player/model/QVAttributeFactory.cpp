/*
 * Maps an attribute class name read from data to a function that builds that attribute, using a
 * fixed table of 30 name and creator pairs. createAttribute scans the table in order and calls the
 * first row whose name equals the given one exactly. The same table, reduced to its names at
 * compile time, is handed out as a read-only list in the same order.
 */
#include "model/QVAttributeFactory.h"

#include <array>

#include "model/QVAttribute.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeAvailableComponents.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeConnectedComponents.h"
#include "model/attributes/QVAttributeDouble.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeFont.h"
#include "model/attributes/QVAttributeGradient.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeRect.h"
#include "model/attributes/QVAttributeRichText.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeUInt.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeAsset.h"
#include "model/references/QVAttributeBrainEvent.h"
#include "model/references/QVAttributeComponent.h"
#include "model/references/QVAttributeEntity.h"
#include "model/references/QVAttributeEntityAsset.h"
#include "model/references/QVAttributeMesh.h"
#include "model/references/QVAttributeObject.h"
#include "model/references/QVAttributeObjectAsset.h"
#include "model/references/QVAttributeShape.h"
#include "model/references/QVAttributeSound.h"
#include "model/references/QVAttributeSprite.h"

namespace {

// One table entry: the exact class name matched against data, and the creator called when it
// matches.
struct FactoryRow {
    const char* className;
    QVBaseAttribute* (*create)(const std::string& name, QVModel* owner);
};

// Each row's creator is a separate instantiation of this template, so every listed class must be
// constructible from just a name and an owner pointer.
template <class A>
QVBaseAttribute* make(const std::string& name, QVModel* owner) {
    return new A(name, owner);
}

// Compared in this order; the first equal name decides. Classes missing here
// (string maps, keys, enumerations, sub-scenes, keyframe animations, particle
// emitter lists) are never declared by data.
constexpr std::array<FactoryRow, 30> kFactory = {{
    {"QVAttributeAnimation", make<QVAttributeAnimation>},
    {"QVAttributeAsset", make<QVAttributeAsset>},
    {"QVAttributeAvailableComponents", make<QVAttributeAvailableComponents>},
    {"QVAttributeColor", make<QVAttributeColor>},
    {"QVAttributeConnectedComponents", make<QVAttributeConnectedComponents>},
    {"QVAttributeEntity", make<QVAttributeEntity>},
    {"QVAttributeEntityAsset", make<QVAttributeEntityAsset>},
    {"QVAttributeInt", make<QVAttributeInt>},
    {"QVAttributeUInt", make<QVAttributeUInt>},
    {"QVAttributeBool", make<QVAttributeBool>},
    {"QVAttributeFloat", make<QVAttributeFloat>},
    {"QVAttributeDouble", make<QVAttributeDouble>},
    {"QVAttributeFont", make<QVAttributeFont>},
    {"QVAttributeGradient", make<QVAttributeGradient>},
    {"QVAttributeMesh", make<QVAttributeMesh>},
    {"QVAttributeObject", make<QVAttributeObject>},
    {"QVAttributeObjectAsset", make<QVAttributeObjectAsset>},
    {"QVAttributePoint", make<QVAttributePoint>},
    {"QVAttributeRect", make<QVAttributeRect>},
    {"QVAttributeRichText", make<QVAttributeRichText>},
    {"QVAttributeShape", make<QVAttributeShape>},
    {"QVAttributeSize", make<QVAttributeSize>},
    {"QVAttributeSound", make<QVAttributeSound>},
    {"QVAttributeSprite", make<QVAttributeSprite>},
    {"QVAttributeString", make<QVAttributeString>},
    {"QVAttributeStringList", make<QVAttributeStringList>},
    {"QVAttributeVector3D", make<QVAttributeVector3D>},
    {"QVAttributeComponent", make<QVAttributeComponent>},
    {"QVAttribute", make<QVAttribute>},
    {"QVAttributeBrainEvent", make<QVAttributeBrainEvent>},
}};

// Runs at compile time, copying each row's name pointer into an array in table order; the pointers
// refer to the string literals in the table.
constexpr std::array<const char*, kFactory.size()> classNames() {
    std::array<const char*, kFactory.size()> names{};
    for (std::size_t i = 0; i < kFactory.size(); ++i) names[i] = kFactory[i].className;
    return names;
}

// Namespace-scope constant, so the span handed out below stays valid for the whole program.
constexpr std::array<const char*, kFactory.size()> kClassNames = classNames();

}  // namespace

QVBaseAttribute* createAttribute(const std::string& className, const std::string& name, QVModel* owner) {
    // No row has an empty name, so the loop would also give null; this check only skips the scan.
    if (className.empty()) return nullptr;
    // Exact whole-string equality, so "QVAttribute" never matches "QVAttributeInt" whatever the
    // row order; a search costs at most 30 comparisons, e.g. "QVAttributeFloat" is found at the
    // eleventh row.
    for (const FactoryRow& row : kFactory)
        if (className == row.className) return row.create(name, owner);
    // An unknown name creates nothing.
    return nullptr;
}

std::span<const char* const> attributeFactoryClassNames() { return kClassNames; }
