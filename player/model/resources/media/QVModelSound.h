/*
 * Declares the sound model. QVModelIdentity pairs QVBaseModelSound with the class name
 * "QVModelSound" and an empty default name.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/media/QVBaseModelSound.h"

class QVModelSound : public QVModelIdentity<QVModelSound, QVBaseModelSound> {
public:
    static constexpr const char* kClassName = "QVModelSound";
    static constexpr const char* kDefaultName = "";

    explicit QVModelSound(const std::string& name);
    QVModelSound(const QVModelSound& source);
};
