#pragma once

#include <string>

#include "model/QVModel.h"
#include "model/QVModelIdentity.h"

class QVModelSdk : public QVModelIdentity<QVModelSdk, QVModel> {
public:
    static constexpr const char* kClassName = "QVModelSdk";
    static constexpr const char* kDefaultName = "";

    explicit QVModelSdk(const std::string& name);
    QVModelSdk(const QVModelSdk& source);
};
