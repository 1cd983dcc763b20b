#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "model/QVModelController.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/components/ComponentTestSupport.h"

// Writes the model's attributes record and reads it into a fresh model of the same class,
// as the file round trip does.
template <class T>
std::shared_ptr<T> throughAttributesRecord(const T& model, std::initializer_list<std::string> extraKeys = {}) {
    installKeysFor(model, extraKeys);
    PackedRecord record;
    packRecord(model, record);
    auto copy = std::static_pointer_cast<T>(T::create());
    copy->unpack(record.map);
    return copy;
}

// The model's attribute of class A and that name, created when the class does not make it
// (some classes are still filled in elsewhere).
template <class A>
A* ensureAttribute(QVModel& model, const std::string& name) {
    if (A* found = model.attributeAs<A>(name)) return found;
    return new A(name, &model);
}

template <class T>
std::shared_ptr<T> makeRegistered(const std::string& name = "") {
    auto model = std::static_pointer_cast<T>(T::create());
    if (!name.empty()) model->setName(name);
    QVModelController::shared()->addModel(model, -1);
    return model;
}

// A character of the given depth.
template <class Character>
std::shared_ptr<Character> characterAtDepth(int depth) {
    auto character = std::static_pointer_cast<Character>(Character::create());
    ensureAttribute<QVAttributeInt>(*character, "Z Depth")->setValue(depth, true);
    return character;
}
