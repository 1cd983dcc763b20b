#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentCharacterIcon : public QVModelIdentity<QVModelComponentCharacterIcon, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentCharacterIcon";
    static constexpr const char* kDefaultName = "Character Icon";

    explicit QVModelComponentCharacterIcon(const std::string& name);
    QVModelComponentCharacterIcon(const QVModelComponentCharacterIcon& source);
};
