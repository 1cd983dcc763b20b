/*
 * Declares the start UI node, a UI node whose constructor swaps the inherited "Load" input for a
 * "Load" output that leads to the first screen.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/screens/QVNodeUI.h"

class QVNodeUIStart : public QVModelIdentity<QVNodeUIStart, QVNodeUI> {
public:
    static constexpr const char* kClassName = "QVNodeUIStart";
    static constexpr const char* kDefaultName = "";

    explicit QVNodeUIStart(const std::string& name);
    QVNodeUIStart(const QVNodeUIStart& source);
};
