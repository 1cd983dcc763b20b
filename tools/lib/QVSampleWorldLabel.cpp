/*
 * Places the distance label for the 3D scene. It is an entity 2.5 units up that holds a text
 * object showing the current world's current distance score in the game's font, which hides itself
 * after kAutohideSeconds.
 */
#include "QVSampleWorldLabel.h"

#include "QVGameBuilder.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/entities/QVModelEntityLabel.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/resources/media/QVModelFont.h"

void QVSampleWorldLabel::add(QVGameBuilder& game, QVModel& scene) {
    auto entity = QVModel::makeModel<QVModelEntityLabel>("Distance Label");
    entity->setPosition(engine::Vec3(0.0f, 2.5f, 0.0f));
    auto text = QVModel::makeModel<QVModelObjectLabel>("Distance Text");
    text->actionAttribute()->setValue("kScoreVector", true);
    text->worldAttribute()->setValue("kCurrentWorld", true);
    text->scoreTypeAttribute()->setValue("kScoreDistance", true);
    text->amountAttribute()->setValue("kScoreCurrent", true);
    // The font is picked by the game font's id written as text.
    text->fontAttribute()->setValue(std::to_string(game.font()->id()), true);
    text->autohideAttribute()->setValue(kAutohideSeconds, true);
    entity->appendChild(text);
    scene.appendChild(entity);
    game.addModel(entity);
    game.addModel(text);
}
