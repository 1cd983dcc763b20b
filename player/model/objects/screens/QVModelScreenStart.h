/*
 * Declares the start screen, a screen with the default name "Start" whose constructor turns the
 * inherited "Load" port into a single-connection output.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/screens/QVModelScreen.h"

class QVModelScreenStart : public QVModelIdentity<QVModelScreenStart, QVModelScreen> {
public:
    static constexpr const char* kClassName = "QVModelScreenStart";
    static constexpr const char* kDefaultName = "Start";

    explicit QVModelScreenStart(const std::string& name);
    QVModelScreenStart(const QVModelScreenStart& source);
};
