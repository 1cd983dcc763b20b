/*
 * Declares the UI button as a QVModelIdentity over QVBaseModelComponentUIButton that adds only its
 * class and default names, with no attribute table, members or getters of its own.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/input/QVBaseModelComponentUIButton.h"

class QVModelComponentUIButton : public QVModelIdentity<QVModelComponentUIButton, QVBaseModelComponentUIButton> {
public:
    static constexpr const char* kClassName = "QVModelComponentUIButton";
    static constexpr const char* kDefaultName = "UI Button";

    explicit QVModelComponentUIButton(const std::string& name);
    QVModelComponentUIButton(const QVModelComponentUIButton& source);
};
