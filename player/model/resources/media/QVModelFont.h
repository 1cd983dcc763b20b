/*
 * Declares the font model. QVModelIdentity pairs QVBaseModelFont with the class name "QVModelFont"
 * and the default name "Default Font".
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/media/QVBaseModelFont.h"

class QVModelFont : public QVModelIdentity<QVModelFont, QVBaseModelFont> {
public:
    static constexpr const char* kClassName = "QVModelFont";
    static constexpr const char* kDefaultName = "Default Font";

    explicit QVModelFont(const std::string& name);
    QVModelFont(const QVModelFont& source);
};
