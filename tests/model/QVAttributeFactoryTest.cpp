/*
 * Tests the attribute factory. attributeFactoryClassNames lists the thirty class names it accepts,
 * and createAttribute builds an attribute by class name, names it and adds it to the given model.
 * The tests pin the list and its order, and check each made attribute's class, name, owner and
 * place in the model. They also show that any other text gives null without touching the model,
 * and that a taken name raises the model's duplicate error.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/ModelTestSupport.h"
#include "model/QVAttributeFactory.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeUInt.h"

// Both the set and the order are pinned, so adding, removing or moving a class in the factory's
// list must be mirrored in this array.
TEST(AttributeFactory, KnowsThirtyClassesInComparisonOrder) {
    const char* expected[] = {
        "QVAttributeAnimation",   "QVAttributeAsset",       "QVAttributeAvailableComponents",
        "QVAttributeColor",       "QVAttributeConnectedComponents", "QVAttributeEntity",
        "QVAttributeEntityAsset", "QVAttributeInt",         "QVAttributeUInt",
        "QVAttributeBool",        "QVAttributeFloat",       "QVAttributeDouble",
        "QVAttributeFont",        "QVAttributeGradient",    "QVAttributeMesh",
        "QVAttributeObject",      "QVAttributeObjectAsset", "QVAttributePoint",
        "QVAttributeRect",        "QVAttributeRichText",    "QVAttributeShape",
        "QVAttributeSize",        "QVAttributeSound",       "QVAttributeSprite",
        "QVAttributeString",      "QVAttributeStringList",  "QVAttributeVector3D",
        "QVAttributeComponent",   "QVAttribute",            "QVAttributeBrainEvent",
    };
    const auto names = attributeFactoryClassNames();
    ASSERT_EQ(names.size(), std::size(expected));
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_STREQ(names[i], expected[i]);
}

TEST(AttributeFactory, EachMadeAttributeIsOfTheNamedClassAndTheOwnersLast) {
    auto model = TestModel::make();
    for (const char* className : attributeFactoryClassNames()) {
        const std::string name = std::string("attribute ") + className;
        QVBaseAttribute* attribute = createAttribute(className, name, model.get());
        ASSERT_NE(attribute, nullptr) << className;
        EXPECT_STREQ(attribute->className(), className);
        EXPECT_EQ(attribute->name(), name);
        EXPECT_EQ(attribute->owner(), model.get());
        // Each new attribute is appended, so the model's last attribute is the one just made.
        EXPECT_EQ(model->attributeAt(model->attributeCount() - 1), attribute);
        EXPECT_FALSE(attribute->hasVariance());
    }
    // Thirty made attributes plus the "Name" attribute the test model starts with.
    EXPECT_EQ(model->attributeCount(), 31u);
}

TEST(AttributeFactory, UnlistedNamesGiveNothing) {
    auto model = TestModel::make();
    // Matching is exact: a different case, a trailing space, the empty string, the base class and
    // names outside the list all give null.
    for (const char* className : {"", "QVAttributeStringMap", "QVAttributeKey", "QVAttributeSubScene",
                                  "QVAttributeKeyframeAnimation", "qvattributefloat", "QVAttributeFloat ",
                                  "QVBaseAttribute"})
        EXPECT_EQ(createAttribute(className, "x", model.get()), nullptr) << '"' << className << '"';
    // Only the model's own Name attribute remains, so a failed lookup adds nothing.
    EXPECT_EQ(model->attributeCount(), 1u);
}

TEST(AttributeFactory, StartsFromTheClassesInitialState) {
    auto model = TestModel::make();
    auto* number = static_cast<QVAttributeUInt*>(createAttribute("QVAttributeUInt", "Count", model.get()));
    EXPECT_EQ(number->value(), 0u);
    // The maximum starts at 4294967295, the largest unsigned 32-bit value, so the full range is
    // open.
    EXPECT_EQ(number->maximum(), 4294967295u);
    auto* point = static_cast<QVAttributePoint*>(createAttribute("QVAttributePoint", "Where", model.get()));
    EXPECT_EQ(point->value(), engine::Vec2());
    EXPECT_FALSE(point->isXEmpty());
    auto* text = static_cast<QVAttributeString*>(createAttribute("QVAttributeString", "Text", model.get()));
    EXPECT_EQ(text->value(), "");
    // 2147483647 is the largest signed 32-bit value.
    EXPECT_EQ(text->maxLength(), 2147483647u);
    QVBaseAttribute* plain = createAttribute("QVAttribute", "Port", model.get());
    EXPECT_EQ(plain->typeId(), QVAttribute::staticTypeId());
}

TEST(AttributeFactory, ATakenNameRaisesTheDuplicateError) {
    auto model = TestModel::make();
    createAttribute("QVAttributeFloat", "Speed", model.get());
    try {
        createAttribute("QVAttributeBool", "Speed", model.get());
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "QVModel::addAttribute - an attribute with the same name is already added");
    }
    // The refused Bool is not kept: the model holds only Name and the first Speed, which keeps its
    // Float type.
    EXPECT_EQ(model->attributeCount(), 2u);
    EXPECT_EQ(model->attribute("Speed")->typeId(), QVAttributeFloat::staticTypeId());
}
