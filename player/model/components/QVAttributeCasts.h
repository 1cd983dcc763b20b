#pragma once

#include "model/QVBaseAttribute.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeVector3D.h"

// The attribute as a T when it is exactly of class T, else null (also for null).
template <class T>
T* attributeCast(QVBaseAttribute* attribute) {
    return attribute && attribute->typeId() == T::staticTypeId() ? static_cast<T*>(attribute) : nullptr;
}

inline QVAttributeFloat* asAttributeFloat(QVBaseAttribute* attribute) { return attributeCast<QVAttributeFloat>(attribute); }
inline QVAttributePoint* asAttributePoint(QVBaseAttribute* attribute) { return attributeCast<QVAttributePoint>(attribute); }
inline QVAttributeVector3D* asAttributeVector3D(QVBaseAttribute* attribute) {
    return attributeCast<QVAttributeVector3D>(attribute);
}

// The may-be-empty flag of a float, point or 3D-vector attribute; false for every other class.
inline bool mayBeEmpty(QVBaseAttribute* attribute) {
    if (auto* vector = asAttributeVector3D(attribute)) return vector->hasEmpty();
    if (auto* point = asAttributePoint(attribute)) return point->hasEmpty();
    if (auto* number = asAttributeFloat(attribute)) return number->hasEmpty();
    return false;
}

// Sets that flag silently on a float, point or 3D-vector attribute; other classes ignore it.
inline void setMayBeEmpty(QVBaseAttribute* attribute, bool hasEmpty) {
    if (auto* vector = asAttributeVector3D(attribute)) vector->setHasEmpty(hasEmpty, true);
    else if (auto* point = asAttributePoint(attribute)) point->setHasEmpty(hasEmpty, true);
    else if (auto* number = asAttributeFloat(attribute)) number->setHasEmpty(hasEmpty, true);
}
