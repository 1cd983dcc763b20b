#pragma once

#include <string>

#include "model/QVModel.h"

class QVAttributeBool;
class QVAttributeFloat;

// Generated half of the sprite container: declares its typed attributes.
class QVBaseModelSpriteContainer : public QVModel {
public:
    explicit QVBaseModelSpriteContainer(const std::string& name);
    QVBaseModelSpriteContainer(const QVBaseModelSpriteContainer& source);

    bool getHasAlpha() const;
    bool getExcludedFromAtlas() const;
    // Clamped into the attribute's bounds; the owner hears only of a real change.
    void setExcludedFromAtlas(bool excluded);

private:
    void bindAttributes();

    QVAttributeFloat* animationSpeed_ = nullptr;
    QVAttributeFloat* duration_ = nullptr;
    QVAttributeBool* excludedFromAtlas_ = nullptr;
    QVAttributeBool* hasAlpha_ = nullptr;
};
