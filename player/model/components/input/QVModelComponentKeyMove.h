/*
 * Declares the keyboard-move component as a QVModelIdentity over QVModelComponent. It has fixed
 * class and default names, two float attribute pointers and one string-list pointer, all null by
 * default and listed for QVAttributeRow by the static kAttributes table.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeFloat;
class QVAttributeStringList;

// Turns movement keys into an X and a Y value.
class QVModelComponentKeyMove : public QVModelIdentity<QVModelComponentKeyMove, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentKeyMove";
    static constexpr const char* kDefaultName = "Keyboard Move";

    explicit QVModelComponentKeyMove(const std::string& name);
    QVModelComponentKeyMove(const QVModelComponentKeyMove& source);

    const std::string& keyType() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeFloat* x_ = nullptr;
    QVAttributeFloat* y_ = nullptr;
    QVAttributeStringList* keyType_ = nullptr;
};
