#pragma once

#include <memory>

#include "world3d/entities/QVEntityPointLightCc.h"

class QVModelEntitySpotLight;

// A spot light entity: a point light's node of kind spot, shining along the
// entity's -z within the model's cut-off angle.
class QVEntitySpotLightCc : public QVEntityPointLightCc {
public:
    static QVEntitySpotLightCc* create(const std::shared_ptr<QVModelEntitySpotLight>& model, QVScreenScene3D* scene);

private:
    QVEntitySpotLightCc(const std::shared_ptr<QVModelEntitySpotLight>& model, QVScreenScene3D* scene);

    bool applyLightAttribute(const std::string& name) override;
};
