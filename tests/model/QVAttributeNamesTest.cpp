/*
 * Tests QVAttributeNames, the store of kept attribute names. intern returns one shared string per
 * text, same compares kept and ordinary strings by text, and keyIdOf looks a name up in whichever
 * key table is installed. The tests also follow names into attributes. Attributes made from rows
 * or in class code refer to a kept string by address, while other names are copied into the
 * attribute, and a rename can move between the two kinds. Each test starts and ends with an empty
 * key table.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ModelTestSupport.h"
#include "model/QVAttributeNames.h"
#include "model/QVAttributeRow.h"
#include "model/QVKeyDictionary.h"
#include "model/QVKeyScrambler.h"
#include "model/objects/buttons/QVModelObjectButtonSoundControl.h"
#include "model/objects/screens/QVModelRandomNode.h"
#include "model/resources/QVModelComponentHealth.h"
#include "model/resources/QVModelSdk.h"

namespace {

// Builds a key table as loading does: the text is scrambled for a user id and read back with the
// same id. Each line of the text becomes one key, numbered from zero.
QVKeyTable keptNamesTable(const std::string& text) {
    const std::string userId = "names-test";
    const std::string scrambled = QVKeyScrambler::scramble(text, userId);
    return readKeyTable(scrambled.data(), scrambled.size(), userId);
}

class AttributeNames : public ::testing::Test {
protected:
    // installKeyTable sets state that outlives a test, so an empty table before and after each
    // test keeps key ids from leaking between tests.
    void SetUp() override { installKeyTable({}); }
    void TearDown() override { installKeyTable({}); }
};

// A model with one row whose name is longer than sixteen bytes, used to show that attributes made
// from a row point at the row's own string.
class KeptNameRowModel : public TestModel {
public:
    KeptNameRowModel();
    QVAttribute* longPort_ = nullptr;
    static const QVAttributeRow kRows[];
};

const QVAttributeRow KeptNameRowModel::kRows[] = {
    {"A name well past sixteen bytes", &KeptNameRowModel::longPort_, QVPort::Output},
};

// createAll makes the row's output port and stores it in longPort_.
KeptNameRowModel::KeptNameRowModel() { QVAttributeRow::createAll(*this, kRows); }

}  // namespace

TEST_F(AttributeNames, EqualTextsShareOneKeptName) {
    const std::string& first = QVAttributeNames::intern("Attribute names test: a long kept name");
    const std::string& again = QVAttributeNames::intern(std::string("Attribute names test: a long kept name"));
    // The same address: both calls return the one kept string, whether given a literal or a
    // std::string.
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first, "Attribute names test: a long kept name");
    EXPECT_TRUE(QVAttributeNames::isInterned(&first));
    const std::string copy = first;
    // isInterned checks the address, not the text, so an equal copy is not kept.
    EXPECT_FALSE(QVAttributeNames::isInterned(&copy));
}

TEST_F(AttributeNames, KeptAndOtherNamesCompareByText) {
    const std::string& kept = QVAttributeNames::intern("Kept name");
    const std::string& otherKept = QVAttributeNames::intern("Kept name 2");
    const struct {
        const std::string& a;
        const std::string& b;
        bool same;
    } cases[] = {
        {kept, kept, true},
        {kept, otherKept, false},
        {kept, std::string("Kept name"), true},
        {std::string("Kept name"), kept, true},
        {std::string("Kept"), kept, false},
        {std::string("x"), std::string("x"), true},
    };
    // same agrees with plain text comparison in every pairing of kept and ordinary strings.
    for (const auto& c : cases) EXPECT_EQ(QVAttributeNames::same(c.a, c.b), c.same) << c.a << " / " << c.b;
}

// A remembered id holds for the table it was read from only.
TEST_F(AttributeNames, AKeptNameFollowsEveryNewKeyTable) {
    const std::string& kept = QVAttributeNames::intern("Speed of the kept name");
    // No table is installed yet, so this name has no id.
    EXPECT_EQ(QVAttributeNames::keyIdOf(kept), -1);
    installKeyTable(keptNamesTable("a\nSpeed of the kept name"));
    EXPECT_EQ(QVAttributeNames::keyIdOf(kept), 1);
    EXPECT_EQ(QVAttributeNames::keyIdOf(kept), 1);
    installKeyTable(keptNamesTable("Speed of the kept name\nb\nc"));
    EXPECT_EQ(QVAttributeNames::keyIdOf(kept), 0);
    installKeyTable(keptNamesTable("b\nc"));
    // A table without the name gives -1 again, while a plain string still finds its own line.
    EXPECT_EQ(QVAttributeNames::keyIdOf(kept), -1);
    EXPECT_EQ(QVAttributeNames::keyIdOf(std::string("c")), 1);
}

// Before any table, a kept name answers the fixed ids as every name does.
TEST_F(AttributeNames, AKeptNameAnswersFixedIdsBeforeATable) {
    // With no table, a kept name and a plain one get the same fixed id from keyIdForReading.
    EXPECT_EQ(QVAttributeNames::keyIdOf(QVAttributeNames::intern("value")), keyIdForReading("value"));
    EXPECT_GE(keyIdForReading("value"), 0);
}

// An attribute made from a row refers to the row's name; renamed, it holds its own.
TEST_F(AttributeNames, AttributesOfARowShareItsNameUntilRenamed) {
    auto first = QVModel::makeModel<KeptNameRowModel>();
    auto second = QVModel::makeModel<KeptNameRowModel>();
    const std::string& rowName = KeptNameRowModel::kRows[0].name();
    // The attributes of both models refer to the row's name string itself, not to copies of it.
    EXPECT_EQ(&first->longPort_->name(), &rowName);
    EXPECT_EQ(&second->longPort_->name(), &rowName);
    EXPECT_EQ(first->attribute("A name well past sixteen bytes"), first->longPort_);

    // The rename moves only this attribute to a new string; the other model's attribute still
    // refers to the row's name.
    first->longPort_->setName("Renamed", true);
    EXPECT_EQ(first->longPort_->name(), "Renamed");
    EXPECT_EQ(second->longPort_->name(), "A name well past sixteen bytes");
    EXPECT_EQ(first->attribute("Renamed"), first->longPort_);
    // The model now finds the attribute by its new name only.
    EXPECT_EQ(first->attribute("A name well past sixteen bytes"), nullptr);
    // Fails because "Name" is taken by the test model's own attribute, so the shared row name
    // stays untouched.
    EXPECT_THROW(second->longPort_->setName("Name"), std::logic_error);
}

// A name no row keeps is the attribute's own copy, whatever happens to the
// text it was made from, and a rename may move between both kinds of name.
TEST_F(AttributeNames, AnAttributeHoldsItsOwnCopyOfANameNoRowKeeps) {
    auto model = TestModel::make();
    std::string text = "A name no row keeps, past sixteen bytes";
    auto* attribute = new QVAttribute(text, model.get());
    // Changing the source text afterwards does not reach the attribute, which holds its own copy.
    text = "Changed afterwards";
    EXPECT_EQ(attribute->name(), "A name no row keeps, past sixteen bytes");
    EXPECT_FALSE(QVAttributeNames::isInterned(&attribute->name()));

    const std::string& kept = QVAttributeNames::intern("Attribute names test: kept again");
    attribute->setName(kept, true);
    // Renamed to a kept string, the attribute refers to that string by address.
    EXPECT_EQ(&attribute->name(), &kept);
    attribute->setName(std::string("Own again"), true);
    EXPECT_EQ(attribute->name(), "Own again");
    EXPECT_EQ(model->attribute("Own again"), attribute);

    // A name the model holds already refuses the attribute, which takes its copy along.
    EXPECT_THROW(new QVAttribute(std::string("Own again"), model.get()), std::logic_error);
    // The refused attribute is not added: only Name and the renamed attribute remain.
    EXPECT_EQ(model->attributeCount(), 2u);
}

TEST_F(AttributeNames, ANameWrittenInTheCodeIsTheKeptOne) {
    // The _name literal gives the kept string for its text, the same object intern returns, on
    // every use.
    const std::string& literal = "Attribute names test: written in the code"_name;
    EXPECT_EQ(&literal, &QVAttributeNames::intern("Attribute names test: written in the code"));
    EXPECT_EQ(&literal, &"Attribute names test: written in the code"_name);
    EXPECT_EQ(literal, "Attribute names test: written in the code");
}

namespace {

template <class Model>
std::shared_ptr<QVModel> makeNamed() {
    // Constructs the model through makeModel with the name "Made".
    return QVModel::makeModel<Model>("Made");
}

}  // namespace

// Attributes that classes make in code, outside their rows (one by one, from a
// list of names, renamed from a base's), share one kept name across models.
TEST_F(AttributeNames, AttributesMadeInCodeShareTheirKeptName) {
    // Each case pairs a model class with the name of an attribute that class makes outside a row.
    const struct {
        std::shared_ptr<QVModel> (*make)();
        const char* name;
    } cases[] = {
        {makeNamed<QVModelComponentHealth>, "Self"},
        {makeNamed<QVModelComponentHealth>, "Taking Damage Sound"},
        {makeNamed<QVModelSdk>, "PrivacyPolicyUrl"},
        {makeNamed<QVModelRandomNode>, "Out 1"},
        {makeNamed<QVModelObjectButtonSoundControl>, "Sound is ON"},
    };
    for (const auto& c : cases) {
        // Two models of the same class: both attributes must refer to the one kept string for the
        // name.
        const std::shared_ptr<QVModel> first = c.make(), second = c.make();
        const QVBaseAttribute* attribute = first->attribute(c.name);
        const QVBaseAttribute* twin = second->attribute(c.name);
        ASSERT_TRUE(attribute && twin) << c.name;
        EXPECT_EQ(&attribute->name(), &QVAttributeNames::intern(c.name)) << c.name;
        EXPECT_EQ(&attribute->name(), &twin->name()) << c.name;
    }
}
