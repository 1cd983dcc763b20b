#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVBaseModelObjectLabel.h"

// A text shown on a screen or in a world.
class QVModelObjectLabel : public QVModelIdentity<QVModelObjectLabel, QVBaseModelObjectLabel> {
public:
    static constexpr const char* kClassName = "QVModelObjectLabel";
    static constexpr const char* kDefaultName = "Untitled";

    explicit QVModelObjectLabel(const std::string& name);
    QVModelObjectLabel(const QVModelObjectLabel& source);
};
