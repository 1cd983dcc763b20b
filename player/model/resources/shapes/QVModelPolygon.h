#pragma once

#include <string>

#include "model/QVModel.h"
#include "model/QVModelIdentity.h"

class QVModelPolygon : public QVModelIdentity<QVModelPolygon, QVModel> {
public:
    static constexpr const char* kClassName = "QVModelPolygon";
    static constexpr const char* kDefaultName = "";

    explicit QVModelPolygon(const std::string& name);
    QVModelPolygon(const QVModelPolygon& source);
};
