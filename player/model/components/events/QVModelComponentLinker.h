/*
 * Declares the component linker, a component whose only own attribute is Object, held as a plain
 * attribute pointer and set by either constructor. Its default name, "Linker", is the same as the
 * entity linker's.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttribute;

// Takes an entity on "Object" and applies its transform to it.
class QVModelComponentLinker : public QVModelIdentity<QVModelComponentLinker, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentLinker";
    static constexpr const char* kDefaultName = "Linker";

    explicit QVModelComponentLinker(const std::string& name);
    QVModelComponentLinker(const QVModelComponentLinker& source);

private:
    static const QVAttributeRow kAttributes[];

    QVAttribute* object_ = nullptr;
};
