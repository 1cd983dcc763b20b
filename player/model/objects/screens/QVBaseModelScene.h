#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec3.h"
#include "model/QVAttributeRow.h"
#include "model/objects/screens/QVNavigationPorts.h"
#include "model/resources/QVModelCompound.h"

class QVAttributeBool;
class QVAttributeColor;
class QVAttributeFloat;
class QVAttributeInt;
class QVAttributeVector3D;
class QVModelLevelSection;

// One 3D world: its place in the navigation graph (a "Load" input, a "UI" output and the
// navigation ports to the models it can jump to), its mode, physics settings, the distances
// at which level content is added and deleted, its background colour, fog and path
// rotation. Level sections hang under it as children.
class QVBaseModelScene : public QVModelCompound {
public:
    // The prefix of the navigation ports of a scene.
    static constexpr const char* kNavigationPrefix = "qv-nav";

    explicit QVBaseModelScene(const std::string& name);
    // The navigation ports start empty.
    QVBaseModelScene(const QVBaseModelScene& source);

    void registerKeys() const override;
    void pack(QVMessagePackMap& map) const override;
    // "Speed" always reads back as 0; stored port names gain the "qv-nav_" prefix.
    void unpack(const QVMessagePackMap& map) override;

    bool get2DMode() const;
    bool getEssentialMode() const;
    bool getFog() const;
    float getFogStartDistance() const;
    float getFogEndDistance() const;
    bool getMuted() const;
    int getAddingThreshold() const;
    int getDeletionThreshold() const;
    engine::Vec3 getPathRotation() const;

    // Every registered level section (exact class, in the controller's order) that is a
    // direct child of the scene.
    std::vector<std::shared_ptr<QVModelLevelSection>> levelSections() const;
    // The output port leading to the model, or null.
    QVBaseAttribute* navigationPortFor(const QVModel* model) const { return navigationPorts_.portFor(*this, model); }
    const QVNavigationPorts& navigationPorts() const { return navigationPorts_; }
    // Gives the scene a port leading away for the model of that id, named as a stored port name.
    void bindNavigationPort(std::uint32_t modelId, const std::string& storedName) {
        navigationPorts_.bind(*this, modelId, navigationPortName(storedName));
    }

    // The name under which a scene keeps a stored navigation port: the name itself when
    // its part before the first "_" is "qv-nav", else "qv-nav_" followed by it.
    static std::string navigationPortName(const std::string& storedName);

    QVAttribute* uiPort() const { return ui_; }
    QVAttribute* loadPort() const { return load_; }
    QVAttributeVector3D* gravityAttribute() const { return gravity_; }
    QVAttributeFloat* speedAttribute() const { return speed_; }
    QVAttributeFloat* timeWarpAttribute() const { return timeWarp_; }
    QVAttributeInt* subStepsAttribute() const { return subSteps_; }
    QVAttributeColor* backgroundColorAttribute() const { return backgroundColor_; }
    QVAttributeBool* scenesRandomizedAttribute() const { return scenesRandomized_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttribute* ui_ = nullptr;
    QVAttribute* load_ = nullptr;
    QVAttributeBool* mode2D_ = nullptr;
    QVAttributeBool* essentialMode_ = nullptr;
    QVAttributeVector3D* gravity_ = nullptr;
    QVAttributeFloat* speed_ = nullptr;
    QVAttributeFloat* timeWarp_ = nullptr;
    QVAttributeInt* subSteps_ = nullptr;
    QVAttributeInt* addingThreshold_ = nullptr;
    QVAttributeInt* deletionThreshold_ = nullptr;
    QVAttributeColor* backgroundColor_ = nullptr;
    QVAttributeBool* fog_ = nullptr;
    QVAttributeFloat* fogStartDistance_ = nullptr;
    QVAttributeFloat* fogEndDistance_ = nullptr;
    QVAttributeBool* muted_ = nullptr;
    QVAttributeVector3D* pathRotation_ = nullptr;
    QVAttributeBool* scenesRandomized_ = nullptr;

    QVNavigationPorts navigationPorts_;
};
