#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "model/QVBaseAttribute.h"
#include "model/QVTypeId.h"

class QVModel;

// A class name given as a template argument.
template <std::size_t N>
struct QVClassName {
    constexpr QVClassName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

// The identity of a concrete attribute class: its class name, its own type id and a copy
// operation that makes an object of the same class. A family's template supplies the
// behaviour, so each concrete class is one line:
//     class QVAttributeSound : public QVAttributeClass<QVAttributeSound, QVBaseAttributeModel<QVModelSound>,
//                                                      "QVAttributeSound"> { using QVAttributeClass::QVAttributeClass; };
// Base must offer the constructors (name, owner, ...) and the copy constructor (name, owner, source).
// The inherited constructors keep the base's access, so the using-declaration may stay private.
template <class Derived, class Base, QVClassName Name>
class QVAttributeClass : public Base {
public:
    using Base::Base;

    const char* className() const override { return Name.text; }
    QVTypeId typeId() const override { return staticTypeId(); }
    QVBaseAttribute* cloneAs(const std::string& name, QVModel* owner) const override {
        return new Derived(name, owner, static_cast<const Derived&>(*this));
    }

    static QVTypeId staticTypeId() { return qvTypeIdOf<Derived>(); }
};
