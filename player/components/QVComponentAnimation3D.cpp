#include "components/QVComponentAnimation3D.h"

#include "model/components/animation/QVModelComponentAnimation3D.h"

void QVComponentAnimation3D::init(const std::shared_ptr<QVModelComponent>& model) {
    QVComponent::init(model);
    auto mesh = modelCast<QVModelComponentAnimation3D>(model);
    if (!mesh) return;
    castShadow_ = mesh->castShadow();
    receiveShadow_ = mesh->receiveShadow();
    receivesShadows_ = receiveShadow_;
}

void QVComponentAnimation3D::setReceiveShadows(bool receive, bool) { receivesShadows_ = receive; }
