#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/shapes/QVModelPolygon.h"

class QVModelCircle : public QVModelIdentity<QVModelCircle, QVModelPolygon> {
public:
    static constexpr const char* kClassName = "QVModelCircle";
    static constexpr const char* kDefaultName = "";

    explicit QVModelCircle(const std::string& name);
    QVModelCircle(const QVModelCircle& source);
};
