#pragma once

#include <memory>
#include <string>

#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVModelObjectLabel;

// A text shown in the 3D scene. Its text settings are those of its label object child.
class QVModelEntityLabel : public QVModelIdentity<QVModelEntityLabel, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelEntityLabel";
    static constexpr const char* kDefaultName = "";

    explicit QVModelEntityLabel(const std::string& name);
    QVModelEntityLabel(const QVModelEntityLabel& source);

    // The first child that is exactly a label object model, or none.
    std::shared_ptr<QVModelObjectLabel> label() const;
};
