#pragma once

#include <string>

#include "engine/math/Vec3.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeStringList;
class QVAttributeVector3D;

// Generated half of the particle model, with an identity of its own: a particle system at a
// position with a uniform scale, its effect file named after the model's id, and the
// particle script text that the records carry under "script".
class QVBaseModelComponentParticles : public QVModelIdentity<QVBaseModelComponentParticles, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVBaseModelComponentParticles";
    static constexpr const char* kDefaultName = "Particles";

    explicit QVBaseModelComponentParticles(const std::string& name);
    QVBaseModelComponentParticles(const QVBaseModelComponentParticles& source);

    void registerKeys() const override;
    void pack(QVMessagePackMap& map) const override;
    void unpack(const QVMessagePackMap& map) override;

    virtual void setScript(std::string script) { script_ = std::move(script); }
    // "data/effects/QVModelComponentParticles_ID" + the model's id + ".pu".
    virtual std::string effectPath() const;

    const std::string& script() const { return script_; }
    engine::Vec3 position() const;
    float scale() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* enabled_ = nullptr;
    QVAttributeVector3D* position_ = nullptr;
    QVAttributeFloat* scale_ = nullptr;
    QVAttributeStringList* preset_ = nullptr;
    std::string script_;
};
