/*
 * Declares the touch component with three boolean attribute pointers, an enable switch and press
 * and release flags. Each is null by default until the constructors hand kAttributes to
 * QVAttributeRow, and no getters are declared.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;

// Reports presses and releases of touches.
class QVModelComponentTouch : public QVModelIdentity<QVModelComponentTouch, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentTouch";
    static constexpr const char* kDefaultName = "Touch";

    explicit QVModelComponentTouch(const std::string& name);
    QVModelComponentTouch(const QVModelComponentTouch& source);

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* enabled_ = nullptr;
    QVAttributeBool* pressed_ = nullptr;
    QVAttributeBool* released_ = nullptr;
};
