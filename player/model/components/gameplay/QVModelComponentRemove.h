/*
 * Declares the remove component, whose only state is the Enabled input port pointer. It has no
 * getter, and the pointer stays null until a constructor applies kAttributes.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;

// Removes its entity when its input fires.
class QVModelComponentRemove : public QVModelIdentity<QVModelComponentRemove, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentRemove";
    static constexpr const char* kDefaultName = "Remove";

    explicit QVModelComponentRemove(const std::string& name);
    QVModelComponentRemove(const QVModelComponentRemove& source);

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* enabled_ = nullptr;
};
