/*
 * Declares the concrete scene model, an identity wrapper over the base scene that supplies the
 * class name, an empty default name and the constructors.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/screens/QVBaseModelScene.h"

class QVModelScene : public QVModelIdentity<QVModelScene, QVBaseModelScene> {
public:
    static constexpr const char* kClassName = "QVModelScene";
    static constexpr const char* kDefaultName = "";

    explicit QVModelScene(const std::string& name);
    QVModelScene(const QVModelScene& source);
};
