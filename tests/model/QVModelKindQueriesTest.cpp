/*
 * Tests the kind-based queries, which accept a class and its subclasses, unlike the exact-class
 * casts and lists: modelKindCast, childrenOfKind and the controller's getModelsOfKind. It also
 * tests firstLinkedModel, which looks for exactly one class among a model's parents that are still
 * alive. The fixture's registered<T>() creates a named model and adds it to the controller in one
 * step.
 */
#include <gtest/gtest.h>

#include "model/objects/QVModelObjectImage.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/buttons/QVModelObjectButtonSwitch.h"
#include "model/objects/screens/QVModelLevelSection.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/QVModelObjectButton.h"
#include "support/ControllerTest.h"

namespace {

class KindQueries : public ControllerTest {
protected:
    // Creates a model of class T with the given name, adds it to the controller and returns it
    // typed as T.
    template <class T>
    std::shared_ptr<T> registered(const std::string& name) {
        auto model = QVModel::makeModel<T>(name);
        controller->addModel(model);
        return model;
    }
};

}  // namespace

TEST_F(KindQueries, AKindCastAcceptsTheClassAndItsSubclasses) {
    auto plain = QVModel::makeModel<QVModelObjectButton>("Plain");
    auto powerup = QVModel::makeModel<QVModelObjectButtonPowerup>("Powerup");
    auto image = QVModel::makeModel<QVModelObjectImage>("Image");
    EXPECT_EQ(modelKindCast<QVModelObjectButton>(plain), plain);
    EXPECT_EQ(modelKindCast<QVModelObjectButton>(powerup), powerup);
    // An image is a base class of the button, not a subclass, so the kind cast refuses it.
    EXPECT_EQ(modelKindCast<QVModelObjectButton>(image), nullptr);
    EXPECT_EQ(modelKindCast<QVModelObjectButton>(nullptr), nullptr);
    // The same powerup that the kind cast accepts is refused by the exact cast.
    EXPECT_EQ(modelCast<QVModelObjectButton>(powerup), nullptr) << "the exact cast does not";
}

TEST_F(KindQueries, ChildrenOfAKindComeInChildOrder) {
    auto screen = QVModel::makeModel<QVModelScreen>("Screen");
    auto first = QVModel::makeModel<QVModelObjectButtonSwitch>("First");
    auto image = QVModel::makeModel<QVModelObjectImage>("Image");
    auto second = QVModel::makeModel<QVModelObjectButton>("Second");
    for (const auto& child : std::vector<std::shared_ptr<QVModel>>{first, image, second}) screen->appendChild(child);
    // Children are a switch button, an image and a plain button; the kind query keeps the two
    // buttons in child order.
    const auto buttons = screen->childrenOfKind<QVModelObjectButton>();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0], first);
    EXPECT_EQ(buttons[1], second);
    // Asking for images matches all three children, since both button classes derive from the
    // image class.
    EXPECT_EQ(screen->childrenOfKind<QVModelObjectImage>().size(), 3u) << "buttons are images too";
}

TEST_F(KindQueries, TheFirstLinkedModelIsTheFirstLiveParentOfExactlyTheClass) {
    auto section = QVModel::makeModel<QVModelLevelSection>("Section");
    auto screen = QVModel::makeModel<QVModelScreen>("Screen");
    auto scene = QVModel::makeModel<QVModelScene>("Scene");
    {
        auto gone = QVModel::makeModel<QVModelScene>("Gone");
        // The scene "Gone" is destroyed at the end of this block, so the section's first parent is
        // dead by the time it is queried.
        gone->appendChild(section);
    }
    screen->appendChild(section);
    scene->appendChild(section);
    // The dead parent is skipped and the live scene is found, even though the screen was linked
    // earlier.
    EXPECT_EQ(section->firstLinkedModel<QVModelScene>(), scene);
    EXPECT_EQ(section->firstLinkedModel<QVModelScreen>(), screen);
    // A screen with no parents gives null.
    EXPECT_EQ(screen->firstLinkedModel<QVModelScene>(), nullptr);
}

TEST_F(KindQueries, RegisteredModelsOfAKindComeClassByClass) {
    auto plain = registered<QVModelObjectButton>("Plain");
    auto powerup = registered<QVModelObjectButtonPowerup>("Powerup");
    auto second = registered<QVModelObjectButton>("Second");
    registered<QVModelObjectImage>("Image");
    // Three buttons: two of the plain class and one powerup; the image is not a button and is left
    // out.
    const auto buttons = controller->getModelsOfKind<QVModelObjectButton>();
    ASSERT_EQ(buttons.size(), 3u);
    // Each class's list whole, in registration order.
    const auto plainAt = std::find(buttons.begin(), buttons.end(), plain) - buttons.begin();
    // The two plain buttons sit next to each other in registration order, since the results are
    // joined from each class's whole list.
    EXPECT_EQ(buttons[static_cast<std::size_t>(plainAt) + 1], second);
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), powerup), buttons.end());
    EXPECT_EQ(controller->getModelsOfKind<QVModelScene>().size(), 0u);
}
