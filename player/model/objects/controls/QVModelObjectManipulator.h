#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVModelObject.h"

class QVModelObjectManipulator : public QVModelIdentity<QVModelObjectManipulator, QVModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObjectManipulator";
    static constexpr const char* kDefaultName = "";

    explicit QVModelObjectManipulator(const std::string& name);
    QVModelObjectManipulator(const QVModelObjectManipulator& source);
};
