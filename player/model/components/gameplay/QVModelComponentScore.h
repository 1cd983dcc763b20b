#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentScore : public QVModelIdentity<QVModelComponentScore, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentScore";
    static constexpr const char* kDefaultName = "Score";

    explicit QVModelComponentScore(const std::string& name);
    QVModelComponentScore(const QVModelComponentScore& source);
};
