#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeStringList;

// A mouse button whose press and release become signals.
class QVModelComponentMouseButton : public QVModelIdentity<QVModelComponentMouseButton, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentMouseButton";
    static constexpr const char* kDefaultName = "Mouse Button";

    explicit QVModelComponentMouseButton(const std::string& name);
    QVModelComponentMouseButton(const QVModelComponentMouseButton& source);

    // The button number written at the start of "Mouse Buttons"; 0 without one or when it overflows.
    int mouseButton() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeStringList* mouseButtons_ = nullptr;
    QVAttributeBool* pressed_ = nullptr;
    QVAttributeBool* released_ = nullptr;
};
