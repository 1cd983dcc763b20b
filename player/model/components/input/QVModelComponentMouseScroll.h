/*
 * Declares a component whose only member is a point attribute pointer for the scroll value, null
 * by default until the constructors hand kAttributes to QVAttributeRow. No getter is declared for
 * it.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributePoint;

// Sends the mouse wheel.
class QVModelComponentMouseScroll : public QVModelIdentity<QVModelComponentMouseScroll, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentMouseScroll";
    static constexpr const char* kDefaultName = "Mouse Scroll";

    explicit QVModelComponentMouseScroll(const std::string& name);
    QVModelComponentMouseScroll(const QVModelComponentMouseScroll& source);

private:
    static const QVAttributeRow kAttributes[];

    QVAttributePoint* scroll_ = nullptr;
};
