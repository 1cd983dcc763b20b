#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeFloat;
class QVAttributeStringList;

// Copies of another component of the same owner that follow the owner at a spacing.
class QVModelComponentFollow : public QVModelIdentity<QVModelComponentFollow, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentFollow";
    static constexpr const char* kDefaultName = "Follow";

    explicit QVModelComponentFollow(const std::string& name);
    QVModelComponentFollow(const QVModelComponentFollow& source);

    const std::string& modelToCopy() const;
    // "Copies" truncated toward zero.
    int copies() const;
    float space() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeStringList* modelToCopy_ = nullptr;
    QVAttributeFloat* copies_ = nullptr;
    QVAttributeFloat* space_ = nullptr;
};
