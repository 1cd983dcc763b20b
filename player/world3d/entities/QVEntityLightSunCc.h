#pragma once

#include <memory>

#include "engine/math/Mat4.h"
#include "world3d/entities/QVEntityCc.h"

class QVEntityCameraCc;
class QVEntityLightCc;
class QVModelLightSun;

namespace engine {
class Camera;
}

// The sun of a 3D world: a directional light turned by the model's rotation,
// and an invisible orthographic light camera (flag USER3) that the shadow pass
// draws through, fitted each step to what the world's camera sees.
class QVEntityLightSunCc : public QVEntityCc {
public:
    static QVEntityLightSunCc* create(const std::shared_ptr<QVModelLightSun>& model, QVScreenScene3D* scene);

    void initComponents() override;
    // The sun follows only its rotation, colour and intensity.
    void attributeChanged(QVBaseAttribute* attribute, int changeKind) override;

    void setLightFlags(unsigned int flags);
    // World positions to shadow-map texture coordinates and depth, all in 0 to 1.
    engine::Mat4 getShadowMatrix() const;
    // Fits the light camera's box around the camera's view between distance 1 and the shadow distance.
    void updateShadowCamera(const QVEntityCameraCc* camera);

    engine::Camera* shadowCamera() const { return shadowCamera_; }
    QVEntityLightCc* lightNode() const { return lightNode_; }

private:
    QVEntityLightSunCc(const std::shared_ptr<QVModelLightSun>& model, QVScreenScene3D* scene);

    const QVModelLightSun& sunModel() const;
    void applyLight();

    engine::Camera* shadowCamera_ = nullptr;
    QVEntityLightCc* lightNode_ = nullptr;
};
