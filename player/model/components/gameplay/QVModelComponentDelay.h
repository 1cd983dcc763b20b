/*
 * Declares the delay component with one getter and four attribute pointers, three of which are
 * ports. The pointers stay null until a constructor applies the kAttributes rows. delay()
 * dereferences delay_ without a check, so it relies on that row existing.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeFloat;

// Re-emits what it receives after a delay.
class QVModelComponentDelay : public QVModelIdentity<QVModelComponentDelay, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentDelay";
    static constexpr const char* kDefaultName = "Delay";

    explicit QVModelComponentDelay(const std::string& name);
    QVModelComponentDelay(const QVModelComponentDelay& source);

    float delay() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeFloat* delay_ = nullptr;
    QVAttributeBool* in_ = nullptr;
    QVAttributeBool* reset_ = nullptr;
    QVAttributeBool* out_ = nullptr;
};
