/*
 * Declares the sound component, whose getters read the sound model, the volume and the looping and
 * overlapping flags through attribute pointers. Each pointer starts null and is set only by the
 * kAttributes rows in the constructors. A member added here without a row would leave its getter
 * dereferencing null.
 */
#pragma once

#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeSound;
class QVModelSound;

// Plays a sound model with a volume.
class QVModelComponentSound : public QVModelIdentity<QVModelComponentSound, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentSound";
    static constexpr const char* kDefaultName = "Sound";

    explicit QVModelComponentSound(const std::string& name);
    QVModelComponentSound(const QVModelComponentSound& source);

    std::shared_ptr<QVModelSound> sound() const;
    float volume() const;
    bool looped() const;
    bool overlapping() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* enable_ = nullptr;
    QVAttributeSound* sound_ = nullptr;
    QVAttributeFloat* volume_ = nullptr;
    QVAttributeBool* looped_ = nullptr;
    QVAttributeBool* overlapping_ = nullptr;
};
