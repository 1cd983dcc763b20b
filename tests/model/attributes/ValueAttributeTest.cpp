/*
 * Covers value attributes beyond the numeric ones: the string subclasses, the string map, and the
 * rect, size and colour composites. The watched model counts notifications, and the second model
 * receives copies. Setters cut or compare values, while records are read exactly as written.
 * Composite values travel as float arrays of fixed length. Each subclass keeps its own class name
 * and type id through copies.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "base/QVRandom.h"
#include "model/QVAttributeString.h"
#include "model/attributes/AttributeTestSupport.h"
#include "model/attributes/QVAttributeAvailableComponents.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFont.h"
#include "model/attributes/QVAttributeRect.h"
#include "model/attributes/QVAttributeRichText.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeStringMap.h"

namespace {

class ValueAttribute : public WatchedModelTest {
protected:
    // Second model that receives copies made with cloneFor.
    std::shared_ptr<TestModel> other = TestModel::make("Other");
};

}  // namespace

TEST_F(ValueAttribute, StringKindsDifferOnlyInIdentity) {
    QVAttributeString* kinds[] = {
        new QVAttributeStringList("List", model.get()),
        new QVAttributeFont("Font", model.get()),
        new QVAttributeAvailableComponents("Components", model.get()),
        new QVAttributeRichText("Rich", model.get()),
    };
    const char* names[] = {"QVAttributeStringList", "QVAttributeFont", "QVAttributeAvailableComponents",
                           "QVAttributeRichText"};
    // Seeding the set with the base string's id means five ids at the end show that the four kinds
    // differ from it and from each other.
    std::set<QVTypeId> ids{QVAttributeString::staticTypeId()};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_STREQ(kinds[i]->className(), names[i]);
        ids.insert(kinds[i]->typeId());
        kinds[i]->setMaxLength(5);
        // setValue cuts the eight characters to the maximum length of 5.
        kinds[i]->setValue("abcdefgh");
        EXPECT_EQ(kinds[i]->value(), "abcde");

        RecordBuilder record;
        record.with("value", std::string("abcdefgh"));
        kinds[i]->unpack(record.read());
        EXPECT_EQ(kinds[i]->value(), "abcdefgh") << "records are not cut";

        // The source now holds the uncut eight characters, yet the copy holds abcde, so the copy
        // applies the maximum length it inherits.
        auto* copy = kinds[i]->cloneFor(other.get());
        EXPECT_STREQ(copy->className(), names[i]);
        EXPECT_EQ(static_cast<QVAttributeString*>(copy)->value(), "abcde") << "copies keep the maximum length";
    }
    EXPECT_EQ(ids.size(), 5u);
}

TEST_F(ValueAttribute, StringMapsRoundTripAndReplaceTheWholeMap) {
    auto* map = new QVAttributeStringMap("Texts", model.get());
    map->setValue({{"en", "Start"}, {"de", "Los"}});
    EXPECT_EQ(changes(), 1u);
    // Setting an equal map again raises no notification.
    map->setValue({{"en", "Start"}, {"de", "Los"}});
    EXPECT_EQ(changes(), 1u);

    auto* read = new QVAttributeStringMap("Read", model.get());
    // The reader starts with other content, and after the record it equals the source, so unpack
    // replaces the map rather than merging into it.
    read->setValue({{"fr", "Go"}}, true);
    copyThroughRecord(*map, *read);
    EXPECT_EQ(read->value(), map->value());

    RecordBuilder wrong;
    // A list of integers is not a string map, so unpack throws.
    wrong.with("value", std::vector<int>{1});
    EXPECT_THROW(read->unpack(wrong.read()), msgpack::type_error);
    EXPECT_STREQ(read->className(), "QVAttributeStringMap");
}

TEST_F(ValueAttribute, CompositeValuesRoundTripAsFloatArrays) {
    auto* rect = new QVAttributeRect("Rect", model.get());
    auto* size = new QVAttributeSize("Size", model.get());
    auto* colour = new QVAttributeColor("Colour", model.get());
    rect->setValue(engine::Rect(1.5f, -2.0f, 30.0f, 40.0f));
    size->setValue(engine::Size(640.0f, 1136.0f));
    // Colour channels here are on the 0 to 255 scale.
    colour->setValue(engine::Color4F(255.0f, 128.0f, 0.0f, 64.0f));

    auto* readRect = new QVAttributeRect("Rect2", model.get());
    auto* readSize = new QVAttributeSize("Size2", model.get());
    auto* readColour = new QVAttributeColor("Colour2", model.get());
    copyThroughRecord(*rect, *readRect);
    copyThroughRecord(*size, *readSize);
    copyThroughRecord(*colour, *readColour);
    EXPECT_EQ(readRect->value(), rect->value());
    EXPECT_EQ(readSize->value(), size->value());
    EXPECT_EQ(readColour->value(), colour->value());

    msgpack::zone zone;
    QVMessagePackMap written(zone);
    rect->pack(written);
    const msgpack::object* value = written.find("value");
    ASSERT_NE(value, nullptr);
    ASSERT_EQ(value->via.array.size, 4u);
    // Only the first element's type is checked; it shows the rect is written as 32-bit floats.
    EXPECT_EQ(value->via.array.ptr[0].type, msgpack::type::FLOAT32);
}

TEST_F(ValueAttribute, CompositeValuesAcceptIntegersAndRefuseOtherLengths) {
    auto* rect = new QVAttributeRect("Rect", model.get());
    auto* size = new QVAttributeSize("Size", model.get());
    auto* colour = new QVAttributeColor("Colour", model.get());
    struct Case { QVBaseAttribute* attribute; std::vector<int> good; std::vector<int> bad; };
    // Each attribute accepts an integer array of its own length: 4 for rect and colour, 2 for
    // size. It refuses an array of any other length and a lone number.
    const Case cases[] = {
        {rect, {1, 2, 3, 4}, {1, 2, 3}},
        {size, {5, -6}, {5, 6, 7}},
        {colour, {1, 2, 3, 4}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        RecordBuilder good;
        good.with("value", c.good);
        c.attribute->unpack(good.read());
        RecordBuilder bad;
        bad.with("value", c.bad);
        EXPECT_THROW(c.attribute->unpack(bad.read()), msgpack::type_error) << c.attribute->name();
        RecordBuilder notArray;
        notArray.with("value", 3);
        EXPECT_THROW(c.attribute->unpack(notArray.read()), msgpack::type_error) << c.attribute->name();
    }
    // The good values survive the refused records that follow them, so a failed unpack leaves the
    // previous value in place. None of these unpacks notifies.
    EXPECT_EQ(rect->value(), engine::Rect(1, 2, 3, 4));
    EXPECT_EQ(size->value(), engine::Size(5, -6));
    EXPECT_EQ(colour->value(), engine::Color4F(1, 2, 3, 4));
    EXPECT_EQ(changes(), 0u);
}

TEST_F(ValueAttribute, ANewColourIsOpaqueBlackOnTheByteScale) {
    auto* colour = new QVAttributeColor("Colour", model.get());
    EXPECT_EQ(colour->value(), engine::Color4F(0.0f, 0.0f, 0.0f, 255.0f));
    auto* copy = static_cast<QVAttributeColor*>(colour->cloneNamed("Copy"));
    EXPECT_EQ(copy->value(), colour->value());
    EXPECT_EQ(copy->typeId(), QVAttributeColor::staticTypeId());
}
