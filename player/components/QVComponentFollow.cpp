/*
 * Builds a chain of sprite copies of the sprite belonging to the 3D animation component named by
 * "Model To Copy". It hides that template sprite and adds the copies under the entity's parent.
 * Each update records the entity's positions in a track, newest first. It places copy i at Space ×
 * i along the track, offset by the template's position, and then trims the track to what the chain
 * can reach. Each copy is retained when made and released when it is dropped or when the component
 * is destroyed.
 */
#include "components/QVComponentFollow.h"

#include <algorithm>
#include <cmath>

#include "app/QVMath3D.h"
#include "components/QVComponentAnimation3D.h"
#include "components/QVComponentAnimationCurve.h"
#include "engine/3d/Mesh.h"
#include "engine/3d/Sprite3D.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/components/logic/QVModelComponentFollow.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {
// A new track point every √200 node units of travel.
constexpr float kTrackStepSquared = 200.0f;
}  // namespace

// Each copy was retained when it was made, so it is detached from its parent and released here.
QVComponentFollow::~QVComponentFollow() {
    for (engine::Node* copy : copies_) {
        copy->removeFromParent();
        copy->release();
    }
}

void QVComponentFollow::onInit() {
    auto follow = modelCast<QVModelComponentFollow>(model());
    QVEntityAssetCc* entity = getEntityAsset();
    // Without a model, an asset entity or a non-empty name, no template is chosen and no copies
    // are made.
    if (!follow || !entity || follow->modelToCopy().empty()) return;
    auto* mesh = dynamic_cast<QVComponentAnimation3D*>(entity->getComponentByName(follow->modelToCopy()));
    if (!mesh || !mesh->sprite()) return;
    templateComponent_ = mesh;
    templateNode_ = mesh->sprite();
    // The template is hidden, so only the copies show.
    templateNode_->setVisible(false);
    const auto* copies = dynamic_cast<const QVAttributeFloat*>(modelAttribute("Copies"));
    const float wanted = copies ? copies->value() : 0.0f;
    // Copies that is NaN, infinite, zero or negative makes none, and so does an entity without a
    // parent. For example, 3.7 makes 3 copies and 1000 makes 256.
    if (std::isfinite(wanted) && wanted > 0.0f && entity->getParent())
        makeCopies(static_cast<int>(std::min(wanted, static_cast<float>(kMaxCopies))), *entity->getParent());
}

// Each copy is a sprite of its own over the template's meshes, drawn as the template draws them.
void QVComponentFollow::makeCopies(int count, engine::Node& parent) {
    for (int index = 0; index < count; ++index) {
        engine::Sprite3D* copy = engine::Sprite3D::create();
        // If a sprite cannot be created, making stops there and the copies already made are kept.
        if (!copy) return;
        for (engine::Mesh* source : templateNode_->getMeshes()) {
            engine::Mesh* mesh = engine::Mesh::create(source->getName(), source->getMeshVertexData(), source->getSubMeshIndex());
            if (!mesh) continue;
            if (source->getMaterial()) mesh->setMaterial(source->getMaterial());
            mesh->setTexture(source->getTexture());
            mesh->setBlendFunc(source->getBlendFunc());
            mesh->setTransparent(source->isTransparent());
            copy->addMesh(mesh);
        }
        copy->setColor(templateNode_->getColor());
        copy->setOpacity(templateNode_->getOpacity());
        copy->setLightMask(templateNode_->getLightMask());
        copy->setScaleX(templateNode_->getScaleX());
        copy->setScaleY(templateNode_->getScaleY());
        copy->setScaleZ(templateNode_->getScaleZ());
        copy->setCameraMask(templateNode_->getCameraMask(), true);
        // The copy is retained before it is added, so the component keeps its own reference beside
        // the parent's.
        copy->retain();
        parent.addChild(copy);
        copies_.push_back(copy);
    }
}

// Fewer copies drop the last ones; a count that is not a number changes nothing.
void QVComponentFollow::receiveNumber(QVComponent*, QVBaseAttribute* port, float value) {
    if (!port || port != modelAttribute("Copies") || !std::isfinite(value)) return;
    // surplus is trunc(value − count). For example, with 5 copies and value 2.9, trunc(−2.1) is
    // −2, so 2 copies are dropped and 3 remain. A value at or above the count changes nothing,
    // because copies are never added here.
    const double surplus = std::trunc(static_cast<double>(value) - static_cast<double>(copies_.size()));
    if (surplus >= 0.0) return;
    // The drop is clamped to the current count, so a large negative value drops every copy.
    const auto drop = static_cast<std::size_t>(std::min(-surplus, static_cast<double>(copies_.size())));
    for (std::size_t index = 0; index < drop; ++index) {
        engine::Node* copy = copies_.back();
        copies_.pop_back();
        copy->removeFromParent();
        copy->release();
    }
}

void QVComponentFollow::receiveComponent(QVComponent*, QVBaseAttribute*, QVComponent* value) {
    // Components other than an Animation curve are ignored. The curve is kept as a raw pointer.
    if (auto* curve = dynamic_cast<QVComponentAnimationCurve*>(value)) scaleCurve_ = curve->curve();
}

void QVComponentFollow::update(float) {
    auto follow = modelCast<QVModelComponentFollow>(model());
    QVEntityAssetCc* entity = getEntityAsset();
    if (!follow || !entity) return;
    const engine::Vec3 position = entity->getPosition3D();
    // The first update seeds two equal points, so the track always has at least one segment.
    if (track_.empty()) track_.assign(2, position);
    // Copies are placed before the front moves to the current position, so they use the previous
    // update's front.
    placeCopies(templateNode_ ? templateNode_->getPosition3D() : engine::Vec3());
    track_.front() = position;
    // Once the front is more than √200 ≈ 14.1 units from the second point, a copy of the front is
    // inserted. That point stays fixed while the new front follows the entity.
    if (position.distanceSquared(track_[1]) > kTrackStepSquared) track_.insert(track_.begin(), position);
    trimTrack();
}

void QVComponentFollow::placeCopies(const engine::Vec3& templatePosition) {
    auto follow = modelCast<QVModelComponentFollow>(model());
    const float space = follow ? follow->space() : 0.0f;
    for (std::size_t index = 0; index < copies_.size(); ++index) {
        engine::Node* copy = copies_[index];
        // Copy i aims for Space × i along the track, measured from the front.
        float wanted = space * static_cast<float>(index);
        float accumulated = 0.0f;
        for (std::size_t k = 0; k + 1 < track_.size(); ++k) {
            const engine::Vec3& a = track_[k];
            const engine::Vec3& b = track_[k + 1];
            const float length = a.distance(b);
            accumulated += length;
            // On the last segment, the aim is clamped to the track's total length. For example,
            // with Space 10 and a track 25 long, copy 4 aims for 40 and lands at 25, the track's
            // last point.
            if (k + 2 == track_.size()) wanted = std::min(wanted, accumulated);
            if (accumulated >= wanted) {
                // The point lies (length − (accumulated − wanted)) from a. For example, a segment
                // of 10 with accumulated 25 and wanted 22 gives t = 0.7. A zero-length segment
                // uses a and avoids dividing by zero.
                const engine::Vec3 point = length == 0.0f ? a : a.lerp(b, (length - (accumulated - wanted)) / length);
                copy->setPosition3D(point + templatePosition);
                break;
            }
            if (index == 0) continue;
            engine::Quaternion turn = lookAtQuaternion(copy->getPosition3D(), copies_[index - 1]->getPosition3D(),
                                                       engine::Vec3(0.0f, 1.0f, 0.0f));
            if (templateNode_) turn = turn * templateNode_->getRotationQuat();
            copy->setRotationQuat(turn);
            if (scaleCurve_) copy->setScale(scaleCurve_->evaluate(static_cast<float>(index) / 30.0f));
        }
    }
}

// The chain reaches at most "Space" × (copies − 1) along the track; one more segment is kept.
void QVComponentFollow::trimTrack() {
    auto follow = modelCast<QVModelComponentFollow>(model());
    // A track of two points or fewer is kept whole.
    if (!follow || track_.size() <= 2) return;
    // reach is Space × (copies − 1); with no copies it is 0.
    const float reach = follow->space() * static_cast<float>(copies_.empty() ? 0 : copies_.size() - 1);
    float accumulated = 0.0f;
    std::size_t keep = 1;
    // keep counts the points walked until their summed segment lengths reach reach.
    while (keep < track_.size() && accumulated < reach) {
        accumulated += track_[keep - 1].distance(track_[keep]);
        ++keep;
    }
    // One more point is kept, and never fewer than two. For example, with segments of 10, 10, 10,
    // 10 and reach 15, the loop stops at keep 3 (20 ≥ 15), keep becomes 4, and five points shrink
    // to four.
    keep = std::max<std::size_t>(keep + 1, 2);
    if (keep < track_.size()) track_.resize(keep);
}
