/*
 * Tests the mesh model's attributes in record order, with their defaults and classes. It checks
 * that a clone binds attribute objects of its own, including one of the nested UV action type
 * class, and keeps their values. It also checks the keyframe animation model's attributes and
 * defaults.
 */
#include <gtest/gtest.h>

#include "model/QVAttributeString.h"
#include "model/QVModelController.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"
#include "model/resources/media/QVModelMesh.h"

TEST(QVModelMesh, AttributesComeInRecordOrderWithTheirDefaults) {
    auto mesh = QVModel::makeModel<QVModelMesh>("");
    std::vector<std::string> names, classes;
    for (const QVBaseAttribute* attribute : mesh->attributes()) {
        names.push_back(attribute->name());
        classes.push_back(attribute->className());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Extension", "Has Skin", "Mesh Hash", "Skin Hash", "UVs Count",
                                               "UV1 Action Type"}));
    // Only the last attribute uses the nested QVAttributeUVActionType class.
    EXPECT_EQ(classes.back(), "QVAttributeUVActionType");
    // A new mesh has extension "obj", no skin, no UVs and UV action type 0.
    EXPECT_EQ(mesh->getExtension(), "obj");
    EXPECT_FALSE(mesh->getHasSkin());
    EXPECT_EQ(mesh->getUVsCount(), 0u);
    EXPECT_EQ(mesh->getUV1ActionType(), 0);
}

TEST(QVModelMesh, ACopyBindsItsOwnAttributesOfTheExpectedClasses) {
    auto mesh = QVModel::makeModel<QVModelMesh>("");
    // The UV action type is set through its integer value, which getUV1ActionType then reports.
    mesh->attributeAs<QVBaseModelMesh::QVAttributeUVActionType>("UV1 Action Type")->setIntValue(1);
    mesh->attributeAsString("Extension")->setValue("c3b");
    auto copy = std::static_pointer_cast<QVModelMesh>(mesh->clone(false, false));
    auto* copiedType = copy->attributeAs<QVBaseModelMesh::QVAttributeUVActionType>("UV1 Action Type");
    ASSERT_NE(copiedType, nullptr);
    // The copy's attribute is a different object from the original's yet keeps the value 1.
    EXPECT_NE(copiedType, mesh->attributeAs<QVBaseModelMesh::QVAttributeUVActionType>("UV1 Action Type"));
    EXPECT_EQ(copy->getUV1ActionType(), 1);
    EXPECT_EQ(copy->getExtension(), "c3b");
}

TEST(QVModelKeyframeAnimation, HoldsItsHashAndDuration) {
    auto animation = QVModel::makeModel<QVModelKeyframeAnimation>("");
    std::vector<std::string> names;
    for (const QVBaseAttribute* attribute : animation->attributes()) names.push_back(attribute->name());
    // A keyframe animation has only Name, Hash and Duration, starting with an empty hash and zero
    // duration.
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Hash", "Duration"}));
    EXPECT_EQ(animation->getDuration(), 0.0f);
    EXPECT_EQ(animation->getHash(), "");
}
