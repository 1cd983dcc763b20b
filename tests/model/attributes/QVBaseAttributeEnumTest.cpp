/*
 * Checks the enum attribute through the frame edge state subclass. Its record holds only the enum
 * value and the two base override flags. A record round trip keeps the value and the class name. A
 * record lacking the enum key resets the value to zero, and a non-integer enum throws. A named
 * copy carries the value and no curves.
 */
#include "model/attributes/QVBaseAttributeEnum.h"

#include <gtest/gtest.h>

#include "model/attributes/AttributeTestSupport.h"
#include "model/attributes/QVAttributeFrameEdgeState.h"

TEST(EnumAttribute, RoundTripsUnderEnumWithTheBaseKeys) {
    installAttributeKeys({"Edge 0"});
    auto model = TestModel::make();
    auto* edge = new QVAttributeFrameEdgeState("Edge 0", model.get());
    // A negative value such as -3 is stored and packed as is.
    edge->setIntValue(-3);
    EXPECT_EQ(packedKeys(*edge), (std::vector<std::string>{"enum", "overridden", "silentOverride"}));

    auto* read = new QVAttributeFrameEdgeState("Edge 1", model.get());
    copyThroughRecord(*edge, *read);
    EXPECT_EQ(read->value(), -3);
    EXPECT_STREQ(read->className(), "QVAttributeFrameEdgeState");
}

TEST(EnumAttribute, ARecordWithoutEnumReadsAsZero) {
    installAttributeKeys();
    auto model = TestModel::make();
    auto* edge = new QVAttributeFrameEdgeState("Edge", model.get());
    edge->setIntValue(2);
    RecordBuilder record;
    record.with("overridden", true);
    // The record sets only overridden, yet the earlier value 2 becomes 0 rather than being kept,
    // because a missing enum key reads as zero.
    edge->unpack(record.read());
    EXPECT_EQ(edge->value(), 0);
    EXPECT_TRUE(edge->overridden());

    RecordBuilder wrong;
    wrong.with("enum", 2.5);
    EXPECT_THROW(edge->unpack(wrong.read()), msgpack::type_error);
}

TEST(EnumAttribute, CopiesCarryTheValue) {
    auto model = TestModel::make();
    auto* edge = new QVAttributeFrameEdgeState("Edge", model.get());
    edge->setIntValue(1);
    auto* copy = dynamic_cast<QVAttributeFrameEdgeState*>(edge->cloneNamed("Copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->value(), 1);
    EXPECT_TRUE(copy->animationCurves(0).empty());
}
