#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeFloat;
class QVAttributeStringList;

// Combines two float inputs with an operator; the result port is named by a single space.
class QVModelComponentMath : public QVModelIdentity<QVModelComponentMath, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentMath";
    static constexpr const char* kDefaultName = "Math";

    explicit QVModelComponentMath(const std::string& name);
    QVModelComponentMath(const QVModelComponentMath& source);

    const std::string& operators() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeStringList* operators_ = nullptr;
    QVAttributeFloat* a_ = nullptr;
    QVAttributeFloat* b_ = nullptr;
    QVAttributeFloat* result_ = nullptr;
};
