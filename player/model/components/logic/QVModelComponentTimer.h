#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeFloat;

// A timer whose period may vary randomly.
class QVModelComponentTimer : public QVModelIdentity<QVModelComponentTimer, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentTimer";
    static constexpr const char* kDefaultName = "Timer";

    explicit QVModelComponentTimer(const std::string& name);
    QVModelComponentTimer(const QVModelComponentTimer& source);

    // A period drawn anew on each call, within "Timer" ± its variable value.
    float timer() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* timeout_ = nullptr;
    QVAttributeFloat* timer_ = nullptr;
    QVAttributeFloat* time_ = nullptr;
};
