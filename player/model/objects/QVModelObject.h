#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/QVBaseModelObject.h"

class QVModelObject : public QVModelIdentity<QVModelObject, QVBaseModelObject> {
public:
    static constexpr const char* kClassName = "QVModelObject";
    static constexpr const char* kDefaultName = "Untitled";

    explicit QVModelObject(const std::string& name);
    QVModelObject(const QVModelObject& source);
};
