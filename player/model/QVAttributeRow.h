#pragma once

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/math/Color4F.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "model/QVAttribute.h"
#include "model/QVAttributeNames.h"
#include "model/QVAttributeString.h"
#include "model/QVModel.h"
#include "model/attributes/QVAttributeValue.h"
#include "model/attributes/QVBaseAttributeColor.h"
#include "model/attributes/QVBaseAttributeEnum.h"
#include "model/attributes/QVBaseAttributeFundamental.h"
#include "model/attributes/QVBaseAttributePoint.h"
#include "model/attributes/QVBaseAttributeVector3D.h"

enum class QVPort { None = 0, Input = 1, Output = 2 };
enum class QVVariance { No = 0, Yes = 1 };

// Metadata a constructor sets on an attribute beyond its value.
enum class QVAttributeFlags : unsigned {
    None = 0,
    MayBeEmpty = 1u << 0,
    Empty = 1u << 1,       // the initial empty state (float and point attributes)
    Overridable = 1u << 2,
};

constexpr QVAttributeFlags operator|(QVAttributeFlags a, QVAttributeFlags b) {
    return static_cast<QVAttributeFlags>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// A constructor default of any attribute family; empty leaves the attribute's own start value.
using QVRowValue =
    std::variant<std::monostate, bool, int, double, engine::Vec2, engine::Vec3, engine::Color4F, engine::Size, const char*>;

// Bounds a constructor narrows an attribute to; a NaN side keeps the attribute's own bound.
struct QVRowRange {
    double minimum = std::numeric_limits<double>::quiet_NaN();
    double maximum = std::numeric_limits<double>::quiet_NaN();

    static constexpr QVRowRange atLeast(double minimum) { return {minimum, std::numeric_limits<double>::quiet_NaN()}; }
    bool narrowsMinimum() const { return !std::isnan(minimum); }
    bool narrowsMaximum() const { return !std::isnan(maximum); }
};

// One row of a model class's attribute table: the display name, the member that holds the
// attribute (its type is the attribute class), the default, range, variance, port kind and flags.
// A class declares its rows once, in creation order, and builds from them:
//
//     const QVAttributeRow QVModelComponentTimer::kAttributes[] = {
//         {"Timer",   &QVModelComponentTimer::timer_, 1.0f, {0.0, 1000.0}, QVVariance::Yes},
//         {"Enabled", &QVModelComponentTimer::enabled_, true},
//         {"Timeout", &QVModelComponentTimer::timeout_, QVPort::Output},
//     };
//     QVModelComponentTimer::QVModelComponentTimer(const std::string& name) : QVModelIdentity(name) {
//         QVAttributeRow::createAll(*this, kAttributes);
//     }
//     QVModelComponentTimer::QVModelComponentTimer(const QVModelComponentTimer& source) : QVModelIdentity(source) {
//         QVAttributeRow::bindAll(*this, kAttributes);
//     }
//
// The default is stored clamped into the range, silently; a default, range or flag that the
// attribute class cannot hold is a programming error (std::logic_error at construction).
class QVAttributeRow {
public:
    template <class Model, class Attribute>
    QVAttributeRow(const char* name, Attribute* Model::*member, QVRowValue initial = {}, QVRowRange range = {},
                    QVVariance variance = QVVariance::No, QVPort port = QVPort::None,
                    QVAttributeFlags flags = QVAttributeFlags::None)
        : name_(&QVAttributeNames::intern(name)),
          initial_(initial),
          range_(range),
          variance_(variance),
          port_(port),
          flags_(flags),
          make_(&make<Attribute>),
          matches_(&matches<Attribute>),
          store_(&storeIn<Model, Attribute>) {
        static_assert(std::is_base_of_v<QVModel, Model>);
        static_assert(std::is_base_of_v<QVBaseAttribute, Attribute>);
        static_assert(sizeof member <= sizeof member_ && std::is_trivially_copyable_v<decltype(member)>);
        std::memcpy(member_, &member, sizeof member);
    }

    // A port row: a signal port with no value, or a value attribute that is also a port.
    template <class Model, class Attribute>
    QVAttributeRow(const char* name, Attribute* Model::*member, QVPort port)
        : QVAttributeRow(name, member, {}, {}, QVVariance::No, port) {}

    // Creates the attribute on the model (appended to its list) and stores it in the member.
    void create(QVModel& model) const { createAt(model, -1); }

    // Creates the attribute unattached and places it at that index of the model's list.
    void createAt(QVModel& model, int index) const { store_(*this, model, make_(model, index, *this)); }

    // Creates the attribute directly after the model's attribute of that name, or appends
    // it when the model has none of that name.
    void createAfter(QVModel& model, const std::string& anchor) const {
        const int found = model.indexOfAttribute(model.attribute(anchor));
        createAt(model, found < 0 ? -1 : found + 1);
    }

    // Points the member at the model's attribute of this name when it is of the member's
    // class, else at nothing. A plain port is matched by name alone.
    void bind(QVModel& model) const {
        QVBaseAttribute* found = model.attribute(*name_);
        store_(*this, model, found && matches_(*found) ? found : nullptr);
    }

    static void createAll(QVModel& model, std::span<const QVAttributeRow> table) {
        for (const QVAttributeRow& row : table) row.create(model);
    }
    static void bindAll(QVModel& model, std::span<const QVAttributeRow> table) {
        for (const QVAttributeRow& row : table) row.bind(model);
    }

    const std::string& name() const { return *name_; }

private:
    template <class Attribute>
    static QVBaseAttribute* make(QVModel& model, int index, const QVAttributeRow& row) {
        const int hasVariance = static_cast<int>(row.variance_);
        // Owned here until the model takes it, so a row that cannot be applied frees it.
        std::unique_ptr<Attribute> attribute;
        if constexpr (std::is_constructible_v<Attribute, const std::string&, QVModel*, int>) {
            attribute = std::make_unique<Attribute>(*row.name_, nullptr, hasVariance);
        } else {
            attribute = std::make_unique<Attribute>(*row.name_, nullptr);
            attribute->setHasVariance(hasVariance);
        }
        attribute->setPortType(static_cast<int>(row.port_), true);
        applyState(*attribute, row);
        if (row.has(QVAttributeFlags::Overridable)) attribute->setOverridable(true);
        model.addAttribute(attribute.get(), index);
        return attribute.release();
    }

    // Reads the row's member back as the pointer it is.
    template <class Model, class Attribute>
    static void storeIn(const QVAttributeRow& row, QVModel& model, QVBaseAttribute* attribute) {
        Attribute* Model::*member = nullptr;
        std::memcpy(&member, row.member_, sizeof member);
        static_cast<Model&>(model).*member = static_cast<Attribute*>(attribute);
    }

    template <class Attribute>
    static bool matches(const QVBaseAttribute& attribute) {
        return std::is_same_v<Attribute, QVAttribute> || attribute.typeId() == Attribute::staticTypeId();
    }

    // The value and its bounds, per attribute family.
    template <typename T>
    static void applyState(QVBaseAttributeFundamental<T>& attribute, const QVAttributeRow& row) {
        if (row.range_.narrowsMinimum() || row.range_.narrowsMaximum())
            attribute.setRange(bound<T>(row.range_.minimum, attribute.minimum()),
                               bound<T>(row.range_.maximum, attribute.maximum()));
        attribute.setValue(row.hasInitial() ? row.number<T>() : attribute.value(), true);
        const T variable = attribute.variableValue();
        attribute.setVariableValue(std::max(attribute.minimum(), std::min(attribute.maximum(), variable)), true);
        if (row.has(QVAttributeFlags::MayBeEmpty)) attribute.setHasEmpty(true, true);
        if (row.has(QVAttributeFlags::Empty)) attribute.setEmpty(true, true);
    }

    static void applyState(QVBaseAttributePoint& attribute, const QVAttributeRow& row) {
        if (row.hasInitial()) attribute.setValue(row.initialAs<engine::Vec2>(), true);
        if (row.range_.narrowsMaximum()) unsupported(row, "a maximum");
        if (row.range_.narrowsMinimum()) {
            const float minimum = static_cast<float>(row.range_.minimum);
            attribute.setMinimum(engine::Vec2(minimum, minimum), true);
        }
        if (row.has(QVAttributeFlags::MayBeEmpty)) attribute.setHasEmpty(true, true);
        if (row.has(QVAttributeFlags::Empty)) attribute.setEmpty(true, true);
    }

    static void applyState(QVBaseAttributeVector3D& attribute, const QVAttributeRow& row) {
        if (row.hasInitial()) attribute.setValue(row.initialAs<engine::Vec3>(), true);
        if (row.range_.narrowsMinimum() || row.range_.narrowsMaximum()) unsupported(row, "a range");
        if (row.has(QVAttributeFlags::Empty)) unsupported(row, "an initial empty state");
        if (row.has(QVAttributeFlags::MayBeEmpty)) attribute.setHasEmpty(true, true);
    }

    static void applyState(QVBaseAttributeColor& attribute, const QVAttributeRow& row) {
        if (row.hasInitial()) attribute.setValue(row.initialAs<engine::Color4F>(), true);
        row.requireNoBoundsOrEmptiness();
    }

    static void applyState(QVAttributeValue<engine::Size>& attribute, const QVAttributeRow& row) {
        if (row.hasInitial()) attribute.setValue(row.initialAs<engine::Size>(), true);
        row.requireNoBoundsOrEmptiness();
    }

    static void applyState(QVAttributeString& attribute, const QVAttributeRow& row) {
        if (row.hasInitial()) attribute.setValue(row.initialAs<const char*>(), true);
        row.requireNoBoundsOrEmptiness();
    }

    template <typename E>
    static void applyState(QVBaseAttributeEnum<E>& attribute, const QVAttributeRow& row) {
        if (row.hasInitial()) attribute.setIntValue(row.initialAs<int>(), true);
        row.requireNoBoundsOrEmptiness();
    }

    // Ports and model references carry no value of their own.
    static void applyState(QVBaseAttribute&, const QVAttributeRow& row) {
        if (row.hasInitial()) unsupported(row, "a default");
        row.requireNoBoundsOrEmptiness();
    }

    bool has(QVAttributeFlags flag) const {
        return (static_cast<unsigned>(flags_) & static_cast<unsigned>(flag)) != 0;
    }
    bool hasInitial() const { return !std::holds_alternative<std::monostate>(initial_); }

    void requireNoBoundsOrEmptiness() const {
        if (range_.narrowsMinimum() || range_.narrowsMaximum()) unsupported(*this, "a range");
        if (has(QVAttributeFlags::MayBeEmpty) || has(QVAttributeFlags::Empty)) unsupported(*this, "an empty state");
    }

    template <typename T>
    T initialAs() const {
        if (const T* value = std::get_if<T>(&initial_)) return *value;
        unsupported(*this, "a default of that kind");
    }

    // A bool, integer or floating default as the attribute's number type.
    template <typename T>
    T number() const {
        if (const bool* flag = std::get_if<bool>(&initial_)) return static_cast<T>(*flag);
        if (const int* integer = std::get_if<int>(&initial_)) return static_cast<T>(*integer);
        if (const double* real = std::get_if<double>(&initial_)) return static_cast<T>(*real);
        unsupported(*this, "a default of that kind");
    }

    template <typename T>
    static T bound(double value, T unchanged) {
        return std::isnan(value) ? unchanged : static_cast<T>(value);
    }

    [[noreturn]] static void unsupported(const QVAttributeRow& row, const char* what) {
        throw std::logic_error("QVAttributeRow - the attribute \"" + *row.name_ + "\" cannot take " + what);
    }

    // Kept once for the process, so the attributes made from the row refer to it.
    const std::string* name_;
    QVRowValue initial_;
    QVRowRange range_;
    QVVariance variance_;
    QVPort port_;
    QVAttributeFlags flags_;
    QVBaseAttribute* (*make_)(QVModel&, int, const QVAttributeRow&);
    bool (*matches_)(const QVBaseAttribute&);
    // The member the attribute goes to, as its bytes, and the function of the
    // member's own type that stores through them: rows run for every
    // attribute of every model, where a std::function a row cost a call
    // through its wrapper each time.
    alignas(void*) unsigned char member_[2 * sizeof(void*)] = {};
    void (*store_)(const QVAttributeRow&, QVModel&, QVBaseAttribute*);
};

// A row that a class places directly after an attribute its bases created (appended when
// the model has none of that name). Rows are placed in table order, so a row may follow
// one placed before it.
struct QVInsertedAttributeRow {
    const char* after;
    QVAttributeRow row;

    static void createAll(QVModel& model, std::span<const QVInsertedAttributeRow> table) {
        for (const QVInsertedAttributeRow& entry : table) entry.row.createAfter(model, entry.after);
    }
    static void bindAll(QVModel& model, std::span<const QVInsertedAttributeRow> table) {
        for (const QVInsertedAttributeRow& entry : table) entry.row.bind(model);
    }
};
