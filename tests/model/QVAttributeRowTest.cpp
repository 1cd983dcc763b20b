/*
 * Tests QVAttributeRow, the table entries from which a model creates its attributes. Each row
 * gives a name and a member pointer, then, as needed, a default value, a range, variance, a port
 * kind and flags. createAll makes the attributes in table order and stores them in those members.
 * bindAll, used by the copy constructor, only finds the already copied attributes by name and sets
 * the members. The tests cover order, defaults, clamping, the empty state, binding in copies and
 * the error for a default the class cannot hold.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/QVAttribute.h"
#include "model/QVAttributeRow.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/components/ComponentTestSupport.h"

namespace {

// A model built from a table that uses every column.
class TableModel : public TestModel {
public:
    // Creates the attributes from kAttributes after the base's own Name attribute.
    explicit TableModel(const std::string& name = "Table");
    // Copy constructor used by clone: the base copies the attributes, then bindAll points the
    // members at the copies.
    TableModel(const TableModel& source);
    std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) override {
        return cloneModel<TableModel>(cloneChildren, registerCopy);
    }

    static const QVAttributeRow kAttributes[];

    QVAttributeFloat* timer_ = nullptr;
    QVAttributeBool* enabled_ = nullptr;
    QVAttributeInt* count_ = nullptr;
    QVAttributePoint* velocity_ = nullptr;
    QVAttributeVector3D* scale_ = nullptr;
    QVAttributeColor* tint_ = nullptr;
    QVAttributeStringList* event_ = nullptr;
    QVAttribute* timeout_ = nullptr;
    QVAttributeFloat* speed_ = nullptr;
};

// Columns run name, member, default, range as minimum and maximum, variance, port, then flags;
// omitted columns take their defaults.
const QVAttributeRow TableModel::kAttributes[] = {
    {"Timer", &TableModel::timer_, 1.0f, {0.0, 1000.0}, QVVariance::Yes},
    {"Enabled", &TableModel::enabled_, true, {}, QVVariance::No, QVPort::Input},
    {"Count", &TableModel::count_, 40, {1.0, 10.0}},
    {"Velocity", &TableModel::velocity_, engine::Vec2(3.0f, -4.0f), QVRowRange::atLeast(-1.0), QVVariance::No,
     QVPort::None, QVAttributeFlags::MayBeEmpty | QVAttributeFlags::Empty},
    {"Scale", &TableModel::scale_, engine::Vec3(1.0f, 2.0f, 3.0f)},
    {"Tint", &TableModel::tint_, engine::Color4F(255.0f, 128.0f, 0.0f, 255.0f)},
    {"Event", &TableModel::event_, "kButton"},
    {"Timeout", &TableModel::timeout_, QVPort::Output},
    {"Speed", &TableModel::speed_, {}, {}, QVVariance::No, QVPort::None,
     QVAttributeFlags::Overridable | QVAttributeFlags::MayBeEmpty},
};

TableModel::TableModel(const std::string& name) : TestModel(name) { QVAttributeRow::createAll(*this, kAttributes); }
// bindAll rather than createAll: the copied attributes already exist under these names, and making
// them again would meet the duplicate-name error.
TableModel::TableModel(const TableModel& source) : TestModel(source) { QVAttributeRow::bindAll(*this, kAttributes); }

// A row that asks a port for a value.
class BrokenModel : public TestModel {
public:
    BrokenModel();
    static const QVAttributeRow kAttributes[];
    QVAttribute* port_ = nullptr;
};

// A plain QVAttribute given a float default cannot hold the value, so createAll throws.
const QVAttributeRow BrokenModel::kAttributes[] = {
    {"Port", &BrokenModel::port_, 1.0f},
};

BrokenModel::BrokenModel() : TestModel("Broken") { QVAttributeRow::createAll(*this, kAttributes); }

}  // namespace

TEST(AttributeRow, CreatesTheRowsInOrderAfterTheName) {
    auto model = QVModel::makeModel<TableModel>();
    // The base's Name comes first, then the rows in table order.
    EXPECT_EQ(attributeNames(*model), (std::vector<std::string>{"Name", "Timer", "Enabled", "Count", "Velocity", "Scale",
                                                                "Tint", "Event", "Timeout", "Speed"}));
    EXPECT_EQ(model->attribute("Timer"), model->timer_);
    EXPECT_EQ(model->attribute("Timeout"), model->timeout_);
}

TEST(AttributeRow, AppliesDefaultsRangesAndMetadata) {
    auto model = QVModel::makeModel<TableModel>();
    EXPECT_EQ(model->timer_->value(), 1.0f);
    EXPECT_EQ(model->timer_->minimum(), 0.0f);
    EXPECT_EQ(model->timer_->maximum(), 1000.0f);
    // hasVariance returns a number: 1 for QVVariance::Yes and 0 for No.
    EXPECT_EQ(model->timer_->hasVariance(), 1);
    EXPECT_EQ(model->enabled_->hasVariance(), 0);
    EXPECT_TRUE(model->enabled_->value());
    EXPECT_EQ(model->enabled_->connectionType(), QVBaseAttribute::kInputPort);
    EXPECT_EQ(model->timeout_->connectionType(), QVBaseAttribute::kOutputPort);
    EXPECT_EQ(model->timer_->connectionType(), QVBaseAttribute::kNoPort);
    EXPECT_EQ(model->scale_->value(), engine::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(model->tint_->value(), engine::Color4F(255.0f, 128.0f, 0.0f, 255.0f));
    EXPECT_EQ(model->event_->value(), "kButton");
    EXPECT_TRUE(model->speed_->overridable());
    EXPECT_TRUE(model->speed_->hasEmpty());
    // MayBeEmpty only allows an empty state; without the Empty flag the attribute does not start
    // empty.
    EXPECT_FALSE(model->speed_->isEmpty());
    EXPECT_FALSE(model->timer_->overridable());
}

TEST(AttributeRow, StoresADefaultOutsideTheRangeClamped) {
    auto model = QVModel::makeModel<TableModel>();
    // The default 40 is clamped to the range maximum 10.
    EXPECT_EQ(model->count_->value(), 10);
    // The range applies per component: atLeast(-1.0) lifts y from -4 to -1 and leaves x at 3.
    EXPECT_EQ(model->velocity_->value(), engine::Vec2(3.0f, -1.0f));
}

TEST(AttributeRow, SetsTheEmptyStateOfAPoint) {
    auto model = QVModel::makeModel<TableModel>();
    EXPECT_TRUE(model->velocity_->hasEmpty());
    // With the Empty flag, both components start empty.
    EXPECT_TRUE(model->velocity_->isXEmpty());
    EXPECT_TRUE(model->velocity_->isYEmpty());
}

TEST(AttributeRow, ACopyBindsItsOwnAttributes) {
    auto model = QVModel::makeModel<TableModel>();
    model->timer_->setValue(7.0f);
    // clone(false, false) runs the copy constructor, giving a model with a new id.
    auto copy = std::static_pointer_cast<TableModel>(model->clone(false, false));
    EXPECT_NE(copy->id(), model->id());
    EXPECT_EQ(copy->timer_, copy->attribute("Timer"));
    EXPECT_NE(copy->timer_, model->timer_);
    // The copy has its own Timer, carrying over the source's value, variance, port and flags.
    EXPECT_EQ(copy->timer_->value(), 7.0f);
    EXPECT_EQ(copy->timer_->hasVariance(), 1);
    EXPECT_EQ(copy->timeout_->connectionType(), QVBaseAttribute::kOutputPort);
    EXPECT_TRUE(copy->speed_->overridable());
}

TEST(AttributeRow, ACopyLeavesAMemberOfAnotherClassUnbound) {
    auto model = QVModel::makeModel<TableModel>();
    TableModel::kAttributes[1].bind(*model);  // "Enabled" is a bool: binding it again is harmless
    EXPECT_EQ(model->enabled_, model->attribute("Enabled"));

    // Replaces the float Timer with a bool of the same name, so the row's member type no longer
    // matches.
    model->removeAttribute(model->timer_);
    delete model->timer_;
    new QVAttributeBool("Timer", model.get());
    auto copy = std::static_pointer_cast<TableModel>(model->clone(false, false));
    // Binding skips an attribute of another class and leaves the member null without failing,
    // while Enabled still binds.
    EXPECT_EQ(copy->timer_, nullptr);
    EXPECT_NE(copy->enabled_, nullptr);
}

TEST(AttributeRow, ADefaultThatTheClassCannotHoldIsAProgrammingError) {
    EXPECT_THROW(BrokenModel(), std::logic_error);
}
