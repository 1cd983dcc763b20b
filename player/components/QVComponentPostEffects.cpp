/*
 * Applies the model's post-effect settings to the running 3D world's post-effects pass, at start
 * when the model starts enabled and on a true "Enabled" signal. A false signal turns every effect
 * of the pass off instead.
 */
#include "components/QVComponentPostEffects.h"

#include "model/components/effects/QVModelComponentPostEffects.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/render/QVGenericPrograms.h"
#include "world3d/render/effects/QVFboPostEffectsPass.h"

QVFboPostEffectsPass* QVComponentPostEffects::findPass() {
    QVScreenScene3D* world = runningWorld();
    if (!world) return nullptr;
    // Null passes are skipped, and the first pass whose type id matches is returned; the
    // static_cast rests on that match.
    for (const auto& pass : world->renderPasses())
        if (pass && pass->getTypeId() == QVFboPostEffectsPass::staticTypeId())
            return static_cast<QVFboPostEffectsPass*>(pass.get());
    return nullptr;
}

void QVComponentPostEffects::configure(QVFboPostEffectsPass& pass) const {
    // Without a model of this type the pass is left untouched.
    if (auto effects = modelCast<QVModelComponentPostEffects>(model())) pass.configure(effects);
}

void QVComponentPostEffects::onStart() {
    auto effects = modelCast<QVModelComponentPostEffects>(model());
    if (!effects || !effects->startsEnabled()) return;
    if (QVFboPostEffectsPass* pass = findPass()) configure(*pass);
}

void QVComponentPostEffects::receiveBool(QVComponent*, QVBaseAttribute* port, bool value) {
    // Only the port named "Enabled" counts, and a null port is ignored.
    if (!port || port->name() != "Enabled") return;
    QVFboPostEffectsPass* pass = findPass();
    if (!pass) return;
    if (value) configure(*pass);
    else pass->deactivateAll();
}
