/*
 * Tests the atlas model. It checks the side defaults and clamping, the order of its attributes,
 * and that sprites() lists only children whose type is exactly QVModelSprite. It also checks what
 * a clone keeps. DerivedSprite overrides typeId, so it counts as a different type even though it
 * inherits from the sprite model.
 */
#include <gtest/gtest.h>

#include "model/QVModelController.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/media/DerivedSprite.h"
#include "model/resources/media/QVModelAtlas.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

namespace {
// makeModel is called with an empty name.
std::shared_ptr<QVModelAtlas> makeAtlas() { return QVModel::makeModel<QVModelAtlas>(""); }
}  // namespace

TEST(QVModelAtlas, SidesDefaultTo2048AndStayWithin128And4096) {
    auto atlas = makeAtlas();
    EXPECT_EQ(atlas->getWidth(), 2048.0f);
    EXPECT_EQ(atlas->getHeight(), 2048.0f);
    EXPECT_EQ(atlas->getPadding(), 4.0f);

    const struct {
        float set, expected;
    } cases[] = {{10000.0f, 4096.0f}, {50.0f, 128.0f}, {1024.0f, 1024.0f}, {-1.0f, 128.0f}};
    for (const auto& c : cases) {
        atlas->width()->setValue(c.set);
        atlas->height()->setValue(c.set);
        EXPECT_EQ(atlas->getWidth(), c.expected) << c.set;
        EXPECT_EQ(atlas->getHeight(), c.expected) << c.set;
    }
}

TEST(QVModelAtlas, AttributesComeInRecordOrder) {
    auto atlas = makeAtlas();
    std::vector<std::string> names;
    for (const QVBaseAttribute* attribute : atlas->attributes()) names.push_back(attribute->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "width", "height", "padding"}));
}

TEST(QVModelAtlas, OnlyChildrenOfExactlyTheSpriteClassAreItsSprites) {
    auto atlas = makeAtlas();
    auto sprite = QVModel::makeModel<QVModelSprite>("");
    auto derived = QVModel::makeModel<DerivedSprite>("");
    auto container = QVModel::makeModel<QVModelSpriteContainer>("");
    atlas->appendChild(sprite);
    atlas->appendChild(derived);
    atlas->appendChild(container);
    // Of three children only the plain sprite counts; the derived sprite and the container are
    // left out.
    ASSERT_EQ(atlas->sprites().size(), 1u);
    EXPECT_EQ(atlas->sprites()[0], sprite);

    atlas->eraseChild(sprite);
    // Erasing the child also removes it from sprites().
    EXPECT_TRUE(atlas->sprites().empty());
}

TEST(QVModelAtlas, ACopyKeepsItsValuesAndRegainsItsSpritesFromItsChildren) {
    auto atlas = makeAtlas();
    atlas->width()->setValue(512.0f);
    atlas->appendChild(QVModel::makeModel<QVModelSprite>(""));
    auto copy = std::static_pointer_cast<QVModelAtlas>(atlas->clone(false, false));
    EXPECT_NE(copy->id(), atlas->id());
    EXPECT_EQ(copy->getWidth(), 512.0f);
    EXPECT_NE(copy->width(), atlas->width());
    // The copy has a new id and its own width attribute. Its sprite list compares equal to the
    // original's, so with these clone flags both refer to the same sprite objects.
    EXPECT_EQ(copy->sprites(), atlas->sprites());
}
