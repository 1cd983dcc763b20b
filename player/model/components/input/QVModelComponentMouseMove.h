/*
 * Declares a component that holds only a point attribute pointer, null by default until the
 * constructors pass kAttributes to QVAttributeRow. It declares no getter for the point.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributePoint;

// Sends the mouse position.
class QVModelComponentMouseMove : public QVModelIdentity<QVModelComponentMouseMove, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentMouseMove";
    static constexpr const char* kDefaultName = "Mouse Move";

    explicit QVModelComponentMouseMove(const std::string& name);
    QVModelComponentMouseMove(const QVModelComponentMouseMove& source);

private:
    static const QVAttributeRow kAttributes[];

    QVAttributePoint* position_ = nullptr;
};
