#pragma once

#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVAttributeBool;
class QVAttributeInt;
class QVAttributeSprite;
class QVAttributeStringList;
class QVModelSpriteContainer;

// Settings of a border drawn along the scene path.
class QVModelLevelBorder : public QVModelIdentity<QVModelLevelBorder, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelLevelBorder";
    static constexpr const char* kDefaultName = "";

    explicit QVModelLevelBorder(const std::string& name);
    QVModelLevelBorder(const QVModelLevelBorder& source);

    // Older records: border type 0 and 1 fix the index; a border that drew no path draws
    // the path with no shape.
    void unpack(const QVMessagePackMap& map) override;

    int borderType() const;
    int borderIndex() const;
    std::shared_ptr<QVModelSpriteContainer> texture() const;
    std::string drawShape() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* drawPath_ = nullptr;
    QVAttributeInt* borderType_ = nullptr;
    QVAttributeInt* borderIndex_ = nullptr;
    QVAttributeStringList* drawShape_ = nullptr;
    QVAttributeSprite* texture_ = nullptr;
};
