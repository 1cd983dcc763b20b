#pragma once

#include <memory>

#include "world3d/entities/QVEntityCc.h"

class QVBaseModelEntityLight;
class QVEntityLightCc;

// A point light entity: a light node of kind point with the model's colour,
// intensity and range, lit only while the entity and its ancestors are visible.
class QVEntityPointLightCc : public QVEntityCc {
public:
    static QVEntityPointLightCc* create(const std::shared_ptr<QVBaseModelEntityLight>& model, QVScreenScene3D* scene);

    void update(float dt) override;
    void initComponents() override;
    void attributeChanged(QVBaseAttribute* attribute, int changeKind) override;

    QVEntityLightCc* lightNode() const { return lightNode_; }

protected:
    QVEntityPointLightCc(const std::shared_ptr<QVBaseModelEntityLight>& model, QVScreenScene3D* scene, int kind);

    // The model's value of the attribute for the light node; false for an attribute the light does not show.
    virtual bool applyLightAttribute(const std::string& name);

private:
    bool isShown() const;

    QVEntityLightCc* lightNode_ = nullptr;
};
