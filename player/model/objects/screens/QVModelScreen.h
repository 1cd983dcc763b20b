/*
 * Declares the concrete screen model, an identity wrapper over the base screen that supplies the
 * class name, an empty default name and the constructors.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/screens/QVBaseModelScreen.h"

class QVModelScreen : public QVModelIdentity<QVModelScreen, QVBaseModelScreen> {
public:
    static constexpr const char* kClassName = "QVModelScreen";
    static constexpr const char* kDefaultName = "";

    explicit QVModelScreen(const std::string& name);
    QVModelScreen(const QVModelScreen& source);
};
