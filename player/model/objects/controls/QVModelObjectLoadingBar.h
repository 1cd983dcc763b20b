/*
 * Loading bar kind: a plain QVModelObject that QVModelIdentity gives the class name and the
 * default name "Loading Bar", with no attributes or members.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObject.h"

class QVModelObjectLoadingBar : public QVModelIdentity<QVModelObjectLoadingBar, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectLoadingBar";
    static constexpr const char* kDefaultName = "Loading Bar";

    explicit QVModelObjectLoadingBar(const std::string& name);
    QVModelObjectLoadingBar(const QVModelObjectLoadingBar& source);
};
