/*
 * Tests model type identity and copying on top of the controller fixture. isKindOf follows the
 * hand-written class tree, while the generated base layers count as no kind. Exact casts and
 * per-class lists match only the exact class. clone() gives a new id with the same values, and it
 * registers the copy only when asked to and when the source is registered. A deep clone copies the
 * subtree and a shallow clone shares the children. Further cases check the depth-first order of
 * descendantsOfClass, an entity asset made with no asset, and a cloned group that comes out
 * childless.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/QVModelController.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/effects/QVBaseModelComponentParticles.h"
#include "model/components/effects/QVModelComponentParticles.h"
#include "model/components/entities/QVBaseModelEntityLight.h"
#include "model/components/entities/QVModelCamera.h"
#include "model/components/entities/QVModelEntity.h"
#include "model/components/entities/QVModelEntityPointLight.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/components/movement/QVModelComponentMove.h"
#include "model/objects/QVBaseModelObject.h"
#include "model/objects/QVModelObject.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/buttons/QVModelObjectButtonFacebook.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/buttons/QVModelObjectButtonUrl.h"
#include "model/objects/controls/QVModelObjectGroup.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/objects/screens/QVModelScreenStart.h"
#include "model/objects/screens/QVNode.h"
#include "model/objects/screens/QVNodeUI.h"
#include "model/objects/screens/QVNodeUIStart.h"
#include "model/resources/QVBaseModelCompound.h"
#include "model/resources/QVModelComponent.h"
#include "model/resources/QVModelCompound.h"
#include "model/resources/QVModelObjectButton.h"
#include "model/resources/QVModelSubScene.h"
#include "support/ControllerTest.h"

namespace {

// Adds nothing to ControllerTest, which supplies controller and registered(); it only names this
// suite.
class ModelIdentity : public ControllerTest {};

}  // namespace

// Each row names a class to create by name, a type id to ask about and the expected isKindOf
// answer. A powerup button is, for example, a kind of QVModelObjectButton, QVModelObjectImage and
// QVModelCompound, while a plain image is not a button, so the test looks only up the tree.
TEST_F(ModelIdentity, KindTestsFollowTheClassTree) {
    const struct {
        const char* className;
        QVTypeId asked;
        bool answer;
    } cases[] = {
        {"QVModelObjectButtonPowerup", QVModelObjectButton::staticTypeId(), true},
        {"QVModelObjectImage", QVModelObjectButton::staticTypeId(), false},
        {"QVModelObjectButtonPowerup", QVModelObjectImage::staticTypeId(), true},
        {"QVModelObjectLockButton", QVModelObjectImage::staticTypeId(), true},
        {"QVModelObjectButtonPowerup", QVModelCompound::staticTypeId(), true},
        {"QVModelObjectButtonFacebook", QVModelObjectButtonUrl::staticTypeId(), false},
        {"QVModelObjectButtonFacebook", QVModelObjectButton::staticTypeId(), true},
        {"QVModelComponentParticles", QVBaseModelComponentParticles::staticTypeId(), true},
        {"QVModelComponentParticles", QVModelComponent::staticTypeId(), true},
        {"QVModelComponentDamage", QVModelComponentParticles::staticTypeId(), false},
        {"QVModelEntityPointLight", QVBaseModelEntityLight::staticTypeId(), true},
        {"QVModelEntityPointLight", QVModelEntity::staticTypeId(), true},
        {"QVModelEntityPointLight", QVModelCamera::staticTypeId(), false},
        {"QVModelEntityAsset", QVModelCompound::staticTypeId(), true},
        {"QVModelScreenStart", QVModelScreen::staticTypeId(), true},
        {"QVNodeUIStart", QVNodeUI::staticTypeId(), true},
        {"QVNodeUIStart", QVNode::staticTypeId(), true},
        {"QVNodeUIStart", QVModelCompound::staticTypeId(), false},
        {"QVModelSubScene", QVModelCompound::staticTypeId(), false},
        {"QVModelGeneralSettings", QVModel::staticTypeId(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.className);
        // createModel's result is used without a null check, so every class name in the table must
        // be one the controller can create.
        EXPECT_EQ(controller->createModel(c.className)->isKindOf(c.asked), c.answer);
    }
}

TEST_F(ModelIdentity, GeneratedLayersContributeNoKind) {
    // The generated halves answer with their nearest hand-written ancestor; no class accepts their ids.
    for (QVTypeId generated : {qvTypeIdOf<QVBaseModelObject>(), qvTypeIdOf<QVBaseModelCompound>(),
                               qvTypeIdOf<QVBaseModelObjectButton>(), qvTypeIdOf<QVBaseModelComponentMove>()}) {
        // Four generated type ids against three classes: twelve checks, all expected false.
        for (const char* className : {"QVModelObjectButtonPowerup", "QVModelComponentMove", "QVModelObject"})
            EXPECT_FALSE(controller->createModel(className)->isKindOf(generated)) << className;
    }
}

TEST_F(ModelIdentity, ExactClassesKeepSubclassesApart) {
    std::shared_ptr<QVModel> powerup = QVModelObjectButtonPowerup::create();
    controller->addModel(powerup);
    // A powerup's own type id differs from its parent's, even though isKindOf would accept the
    // parent.
    EXPECT_NE(powerup->typeId(), QVModelObjectButton::staticTypeId());
    // The controller's per-class list for QVModelObjectButton stays empty with only a powerup
    // registered, because the lists go by exact class.
    EXPECT_TRUE(controller->getModels<QVModelObjectButton>().empty());
    EXPECT_EQ(modelCast<QVModelObjectButton>(powerup), nullptr);
}

TEST_F(ModelIdentity, CloneIsANewModelOfTheSameClassWithTheSameValues) {
    std::shared_ptr<QVModel> source = QVModelObjectButtonPowerup::create();
    source->setName("Buy");
    // clone(false, false) copies no children and does not register the copy.
    std::shared_ptr<QVModel> copy = source->clone(false, false);
    EXPECT_STREQ(copy->className(), "QVModelObjectButtonPowerup");
    // The copy takes a fresh id while its name and number of attributes match the source.
    EXPECT_NE(copy->id(), source->id());
    EXPECT_EQ(copy->name(), "Buy");
    EXPECT_EQ(copy->attributeCount(), source->attributeCount());
    // The copy's sharedPtr() must return the very pointer clone() returned, so the two share
    // ownership.
    EXPECT_EQ(copy->sharedPtr(), copy);
}

TEST_F(ModelIdentity, CloneIsRegisteredOnlyWhenAskedAndTheSourceIsRegistered) {
    std::shared_ptr<QVModel> loose = QVModelObject::create();
    // The second argument asks for registration, yet a source the controller does not hold yields
    // an unregistered clone.
    EXPECT_FALSE(registered(loose->clone(false, true)));

    std::shared_ptr<QVModel> known = QVModelObject::create();
    controller->addModel(known);
    EXPECT_FALSE(registered(known->clone(false, false)));
    EXPECT_TRUE(registered(known->clone(false, true)));
}

TEST_F(ModelIdentity, CloneWithoutChildrenSharesThem) {
    std::shared_ptr<QVModel> screen = QVModelScreen::create();
    std::shared_ptr<QVModel> child = QVModelObject::create();
    screen->appendChild(child);
    // A shallow clone lists the same child object, which then counts both screen and copy as
    // parents.
    std::shared_ptr<QVModel> copy = screen->clone(false, false);
    ASSERT_EQ(copy->children().size(), 1u);
    EXPECT_EQ(copy->children()[0], child);
    EXPECT_TRUE(child->hasParent(screen.get()));
    EXPECT_TRUE(child->hasParent(copy.get()));
    screen->eraseChild(child);
    // Removing the child from the original leaves the copy's link untouched.
    EXPECT_TRUE(copy->hasChild(child.get(), false));
}

TEST_F(ModelIdentity, CloneWithChildrenCopiesTheSubtreeWithNewIds) {
    std::shared_ptr<QVModel> screen = QVModelScreen::create();
    std::shared_ptr<QVModel> object = QVModelObject::create();
    std::shared_ptr<QVModel> image = QVModelObjectImage::create();
    screen->appendChild(object);
    object->appendChild(image);
    controller->addModel(screen);

    // clone(true, true) copies each level of screen, object and image as a new model of the same
    // class and registers all three.
    std::shared_ptr<QVModel> copy = screen->clone(true, true);
    ASSERT_EQ(copy->children().size(), 1u);
    std::shared_ptr<QVModel> objectCopy = copy->children()[0];
    ASSERT_EQ(objectCopy->children().size(), 1u);
    std::shared_ptr<QVModel> imageCopy = objectCopy->children()[0];
    EXPECT_NE(objectCopy, object);
    EXPECT_NE(imageCopy, image);
    EXPECT_STREQ(imageCopy->className(), "QVModelObjectImage");
    for (const auto& model : {copy, objectCopy, imageCopy}) EXPECT_TRUE(registered(model));
    // The original image keeps its single parent, so the deep copy does not link the originals to
    // the copied tree.
    EXPECT_EQ(image->parents().size(), 1u);
}

TEST_F(ModelIdentity, EntityAssetIsMadeWithoutAnAsset) {
    // Made by class name, the entity asset starts with a null asset and an empty name.
    std::shared_ptr<QVModel> made = controller->createModel("QVModelEntityAsset");
    auto entity = modelCast<QVModelEntityAsset>(made);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->asset(), nullptr);
    EXPECT_EQ(entity->name(), "");
}

TEST_F(ModelIdentity, ExactCastSharesOwnership) {
    std::shared_ptr<QVModel> entity = QVModelEntityAsset::create();
    long before = entity.use_count();
    std::shared_ptr<QVModelEntityAsset> cast = modelCast<QVModelEntityAsset>(entity);
    EXPECT_EQ(cast.get(), entity.get());
    // The use count rises by one: the typed pointer shares the original's ownership and does not
    // copy the model.
    EXPECT_EQ(entity.use_count(), before + 1);
    // A camera is not an entity asset, and a null input gives a null result.
    EXPECT_EQ(modelCast<QVModelEntityAsset>(QVModelCamera::create()), nullptr);
    EXPECT_EQ(modelCast<QVModelEntityAsset>(nullptr), nullptr);
}

// The tree is root with a (which holds a1), group (which holds hidden) and b. A pre-order walk
// gives a, a1, hidden, b, and hidden is found even though its parent group is of another class.
TEST_F(ModelIdentity, DescendantsOfOneClassComeInDepthFirstOrder) {
    std::shared_ptr<QVModel> root = QVModelSubScene::create();
    std::shared_ptr<QVModel> a = QVModelEntityAsset::create(), a1 = QVModelEntityAsset::create();
    std::shared_ptr<QVModel> group = QVModelObject::create(), b = QVModelEntityAsset::create();
    std::shared_ptr<QVModel> hidden = QVModelEntityAsset::create();
    root->appendChild(a);
    a->appendChild(a1);
    root->appendChild(group);
    group->appendChild(hidden);
    root->appendChild(b);

    std::vector<std::shared_ptr<QVModelEntityAsset>> found = root->descendantsOfClass<QVModelEntityAsset>();
    std::vector<QVModel*> order;
    for (const auto& entity : found) order.push_back(entity.get());
    EXPECT_EQ(order, (std::vector<QVModel*>{a.get(), a1.get(), hidden.get(), b.get()}));
    // A root with no children gives an empty list.
    EXPECT_TRUE(QVModelSubScene::create()->descendantsOfClass<QVModelEntityAsset>().empty());
}

TEST_F(ModelIdentity, ACopiedGroupHasNoChildren) {
    std::shared_ptr<QVModel> group = QVModelObjectGroup::create();
    group->appendChild(QVModelObject::create());
    controller->addModel(group);
    // The group is cloned deep and registered, but its child is not carried over, unlike the
    // screen clone above.
    std::shared_ptr<QVModel> copy = group->clone(true, true);
    EXPECT_STREQ(copy->className(), "QVModelObjectGroup");
    EXPECT_TRUE(copy->children().empty());
    EXPECT_TRUE(registered(copy));
}
