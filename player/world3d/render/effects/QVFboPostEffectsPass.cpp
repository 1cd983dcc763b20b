/*
 * Keeps the post-effect objects in the order of the model's effect children and applies the active
 * ones through a ring of two full-window render targets. Configuring reuses the existing effect
 * objects: each child takes the first unused effect of its kind, and leftover effects stay in the
 * list but are made inactive. The ring is made on the first applyEffects call.
 */
#include "world3d/render/effects/QVFboPostEffectsPass.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "model/components/effects/QVModelComponentGaussianBlurEffect.h"
#include "model/components/effects/QVModelComponentPostEffects.h"
#include "model/components/effects/QVModelComponentSimpleEffects.h"
#include "world3d/render/effects/QVGaussianBlurFboEffect.h"
#include "world3d/render/effects/QVSimpleFboEffects.h"

namespace {

using Pending = std::vector<std::unique_ptr<QVBaseFboEffect>>;

// The first pending effect of that kind, taken out of the list; null when none is left.
std::unique_ptr<QVBaseFboEffect> take(Pending& pending, QVTypeId kind) {
    // Matching is by type id, so this picks the earliest instance of that kind.
    auto found = std::find_if(pending.begin(), pending.end(), [kind](const auto& e) { return e->typeId() == kind; });
    if (found == pending.end()) return nullptr;
    std::unique_ptr<QVBaseFboEffect> effect = std::move(*found);
    pending.erase(found);
    return effect;
}

}  // namespace

void QVFboPostEffectsPass::configure(const std::shared_ptr<QVModelComponentPostEffects>& model) {
    // The first configure creates exactly one effect of each kind; later calls only reorder and
    // reconfigure those same objects.
    if (effects_.empty()) {
        effects_.push_back(std::make_unique<QVSimpleFboEffects>());
        effects_.push_back(std::make_unique<QVGaussianBlurFboEffect>());
    }
    Pending pending = std::move(effects_);
    // Clearing puts the moved-from vector back into a known empty state before it is refilled.
    effects_.clear();
    // A null model counts as having no children, so every effect ends up inactive.
    for (const std::shared_ptr<QVModel>& child : model ? model->children() : std::vector<std::shared_ptr<QVModel>>{}) {
        if (child->typeId() == QVModelComponentSimpleEffects::staticTypeId()) {
            // Only one instance of each kind exists, so a second child of the same kind finds none
            // left and is skipped.
            if (auto effect = take(pending, QVSimpleFboEffects::staticTypeId())) {
                static_cast<QVSimpleFboEffects&>(*effect).configure(static_cast<const QVModelComponentSimpleEffects&>(*child));
                effects_.push_back(std::move(effect));
            }
        } else if (child->typeId() == QVModelComponentGaussianBlurEffect::staticTypeId()) {
            if (auto effect = take(pending, QVGaussianBlurFboEffect::staticTypeId())) {
                static_cast<QVGaussianBlurFboEffect&>(*effect).configure(
                    static_cast<const QVModelComponentGaussianBlurEffect&>(*child));
                effects_.push_back(std::move(effect));
            }
        }
    }
    // Leftovers are kept, inactive, after the configured ones, so the objects survive for later
    // configure calls.
    for (auto& effect : pending) {
        effect->active = false;
        effects_.push_back(std::move(effect));
    }
}

void QVFboPostEffectsPass::deactivateAll() {
    for (auto& effect : effects_) effect->active = false;
}

void QVFboPostEffectsPass::makeRing() {
    const engine::Size size = engine::Director::getInstance()->getWinSizeInPixels();
    // A target that fails to create is skipped, so the ring may hold fewer than two.
    for (int i = 0; i < 2; ++i)
        if (auto target = QVFboRenderTarget::create(static_cast<int>(size.width), static_cast<int>(size.height)))
            ring_.add(std::move(target));
}

void QVFboPostEffectsPass::applyEffects() {
    // The ring is made only when empty. If both creations fail it stays empty and creation is
    // tried again on the next call.
    if (ring_.size() == 0) makeRing();
    for (auto& effect : effects_)
        if (effect->active) effect->apply(ring_);
}
