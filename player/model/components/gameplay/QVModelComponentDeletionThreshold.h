#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentDeletionThreshold : public QVModelIdentity<QVModelComponentDeletionThreshold, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentDeletionThreshold";
    static constexpr const char* kDefaultName = "Object Deletion Threshold";

    explicit QVModelComponentDeletionThreshold(const std::string& name);
    QVModelComponentDeletionThreshold(const QVModelComponentDeletionThreshold& source);
};
