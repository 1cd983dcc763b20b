#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVModelComponentSlide : public QVModelIdentity<QVModelComponentSlide, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentSlide";
    static constexpr const char* kDefaultName = "Slide";

    explicit QVModelComponentSlide(const std::string& name);
    QVModelComponentSlide(const QVModelComponentSlide& source);
};
