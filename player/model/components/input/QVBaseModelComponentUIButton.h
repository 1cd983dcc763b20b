/*
 * Declares a button component that derives from QVModelComponent directly rather than through
 * QVModelIdentity, so it declares no kClassName or kDefaultName. Its four attribute pointers stay
 * null until kAttributes is applied.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeStringList;

// A button of the user interface whose presses and releases become signals.
class QVBaseModelComponentUIButton : public QVModelComponent {
public:
    explicit QVBaseModelComponentUIButton(const std::string& name);
    QVBaseModelComponentUIButton(const QVBaseModelComponentUIButton& source);

    const std::string& uiButtons() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeStringList* uIButtons_ = nullptr;
    QVAttributeBool* enabled_ = nullptr;
    QVAttributeBool* pressed_ = nullptr;
    QVAttributeBool* released_ = nullptr;
};
