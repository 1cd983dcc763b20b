#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObject.h"

class QVModelObjectBackground : public QVModelIdentity<QVModelObjectBackground, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectBackground";
    static constexpr const char* kDefaultName = "Untitled";

    explicit QVModelObjectBackground(const std::string& name);
    QVModelObjectBackground(const QVModelObjectBackground& source);
};
