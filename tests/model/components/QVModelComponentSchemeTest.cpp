/*
 * Tests a component built from a static attribute table. TimerComponent lists its attributes as
 * QVAttributeRow entries. Its name constructor creates them, and its copy constructor rebinds the
 * member pointers. The tests check attribute order, stored defaults, kind tests, cloning and a
 * pack/unpack round trip. Every instance comes from newTimer, which goes through
 * TimerComponent::create rather than calling a constructor directly.
 */
#include <gtest/gtest.h>

#include "model/QVAttribute.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/components/ComponentTestSupport.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/resources/QVModelComponent.h"

namespace {

// A component class written the way every component model class is: a table and getters.
class TimerComponent : public QVModelIdentity<TimerComponent, QVModelComponent> {
public:
    static constexpr const char* kClassName = "TimerComponent";
    static constexpr const char* kDefaultName = "Timer";

    explicit TimerComponent(const std::string& name);
    TimerComponent(const TimerComponent& source);

    float timer() const { return timer_->value(); }
    bool enabled() const { return enabled_->value(); }
    // Reports false only while Offset both allows emptiness and has an empty X. The Offset row
    // sets MayBeEmpty and Empty, so a fresh timer answers false; after setEmpty(false) it answers
    // true.
    bool hasOffsetX() const { return !(offset_->hasEmpty() && offset_->isXEmpty()); }

    // The row order here is the attribute order after Name and Self, as the first test checks.
    static const QVAttributeRow kAttributes[];
    QVAttributeFloat* timer_ = nullptr;
    QVAttributeBool* enabled_ = nullptr;
    QVAttributePoint* offset_ = nullptr;
    QVAttribute* timeout_ = nullptr;
};

// The Timer row has a default of 2000.0f and a range of {0.0, 1000.0}, so a fresh timer reads
// 1000.0f. The Timeout row gives only a port.
const QVAttributeRow TimerComponent::kAttributes[] = {
    {"Timer", &TimerComponent::timer_, 2000.0f, {0.0, 1000.0}, QVVariance::Yes},
    {"Enabled", &TimerComponent::enabled_, true, {}, QVVariance::No, QVPort::Input},
    {"Offset", &TimerComponent::offset_, {}, {}, QVVariance::No, QVPort::None,
     QVAttributeFlags::MayBeEmpty | QVAttributeFlags::Empty},
    {"Timeout", &TimerComponent::timeout_, QVPort::Output},
};

TimerComponent::TimerComponent(const std::string& name) : QVModelIdentity(name) {
    // A new model creates its attributes from the table; the copy constructor below only binds.
    QVAttributeRow::createAll(*this, kAttributes);
}

TimerComponent::TimerComponent(const TimerComponent& source) : QVModelIdentity(source) {
    // The clone test expects timer_ and timeout_ to be the copy's own attributes, each distinct
    // from the source's.
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::shared_ptr<TimerComponent> newTimer() { return std::static_pointer_cast<TimerComponent>(TimerComponent::create()); }

}  // namespace

TEST(ComponentScheme, AFreshComponentListsNameSelfThenItsTable) {
    auto timer = newTimer();
    EXPECT_EQ(attributeNames(*timer), (std::vector<std::string>{"Name", "Self", "Timer", "Enabled", "Offset", "Timeout"}));
    QVBaseAttribute* self = timer->attribute("Self");
    EXPECT_EQ(self->connectionType(), QVBaseAttribute::kOutputPort);
    EXPECT_STREQ(self->className(), "QVAttribute");
    EXPECT_EQ(timer->name(), "Timer");
}

// The 2000.0f table default lies above the range maximum, and the test expects 1000.0f.
TEST(ComponentScheme, AConstructorDefaultOutsideTheRangeIsStoredClamped) {
    auto timer = newTimer();
    EXPECT_EQ(timer->timer(), 1000.0f);
    EXPECT_TRUE(timer->enabled());
    EXPECT_FALSE(timer->hasOffsetX());
}

TEST(ComponentScheme, KindTestsAnswerTheClassTheComponentBaseAndTheModelBase) {
    auto timer = newTimer();
    EXPECT_TRUE(timer->isKindOf(TimerComponent::staticTypeId()));
    EXPECT_TRUE(timer->isKindOf(QVModelComponent::staticTypeId()));
    EXPECT_TRUE(timer->isKindOf(QVModel::staticTypeId()));
    EXPECT_FALSE(timer->isKindOf(QVModelComponentDamage::staticTypeId()));
    EXPECT_STREQ(timer->className(), "TimerComponent");
}

TEST(ComponentScheme, ACloneHasANewIdTheSameStateAndItsOwnMembers) {
    auto timer = newTimer();
    timer->timer_->setValue(12.0f);
    // The variable value and the variance flag set by the Yes row must both carry into the clone.
    timer->timer_->setVariableValue(3.0f);
    auto copy = std::static_pointer_cast<TimerComponent>(timer->clone(false, false));
    EXPECT_NE(copy->id(), timer->id());
    EXPECT_EQ(copy->timer(), 12.0f);
    EXPECT_EQ(copy->timer_->variableValue(), 3.0f);
    EXPECT_EQ(copy->timer_->hasVariance(), 1);
    EXPECT_EQ(copy->enabled_->connectionType(), QVBaseAttribute::kInputPort);
    EXPECT_FALSE(copy->hasOffsetX());
    for (const QVAttributeRow& row : TimerComponent::kAttributes) {
        EXPECT_NE(copy->attribute(row.name()), timer->attribute(row.name()));
    }
    EXPECT_EQ(copy->timer_, copy->attribute("Timer"));
    EXPECT_EQ(copy->timeout_, copy->attribute("Timeout"));
    EXPECT_EQ(copy->attribute("Self")->connectionType(), QVBaseAttribute::kOutputPort);
}

TEST(ComponentScheme, TheRecordRoundTripKeepsTheValues) {
    auto timer = newTimer();
    timer->timer_->setValue(5.0f);
    // Clearing emptiness here is what lets hasOffsetX read true on the unpacked model.
    timer->offset_->setEmpty(false);
    installKeysFor(*timer);
    PackedRecord record;
    packRecord(*timer, record);
    auto read = newTimer();
    read->unpack(record.map);
    EXPECT_EQ(read->timer(), 5.0f);
    EXPECT_TRUE(read->hasOffsetX());
}
