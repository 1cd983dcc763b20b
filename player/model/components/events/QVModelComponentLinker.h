#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentLinker : public QVModelIdentity<QVModelComponentLinker, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentLinker";
    static constexpr const char* kDefaultName = "Linker";

    explicit QVModelComponentLinker(const std::string& name);
    QVModelComponentLinker(const QVModelComponentLinker& source);
};
