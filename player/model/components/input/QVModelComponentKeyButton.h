/*
 * Declares the key button component: two output port pointers and one key attribute pointer, all
 * null until a constructor applies the kAttributes rows. button() dereferences button_ without a
 * check and returns the key attribute's value as an int.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeKey;

// One keyboard key whose press and release become signals.
class QVModelComponentKeyButton : public QVModelIdentity<QVModelComponentKeyButton, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentKeyButton";
    static constexpr const char* kDefaultName = "Keyboard Button";

    explicit QVModelComponentKeyButton(const std::string& name);
    QVModelComponentKeyButton(const QVModelComponentKeyButton& source);

    int button() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* pressed_ = nullptr;
    QVAttributeBool* released_ = nullptr;
    QVAttributeKey* button_ = nullptr;
};
