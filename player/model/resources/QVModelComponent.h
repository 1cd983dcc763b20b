/*
 * Declares a model type over QVBaseModelComponent that adds a class name and two constructors; the
 * health component is in turn built on this type.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVBaseModelComponent.h"

class QVModelComponent : public QVModelIdentity<QVModelComponent, QVBaseModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponent";

    explicit QVModelComponent(const std::string& name);
    QVModelComponent(const QVModelComponent& source);
};
