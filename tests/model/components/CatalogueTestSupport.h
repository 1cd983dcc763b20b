/*
 * Turns attributes into the one-line text described below, so tests can compare a model's whole
 * attribute list as one signature string. describe joins the name, the short class name and the
 * value text, then adds port, variance and overridable markers. valueOf picks the value text by
 * testing the type id against each known class and casting to it. It returns nothing for any other
 * class. number and bounds print numbers, and bounds drops a side still at its type's limit.
 */
#pragma once

#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "model/QVAttribute.h"
#include "model/QVAttributeString.h"
#include "model/QVModel.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeUInt.h"
#include "model/attributes/QVAttributeVector3D.h"

// One attribute as a line of text: "Name:Class=value" with, where they apply, " >in" or
// " >out" for ports, " [min,max]" for narrowed bounds (an open side as "_"), " ~" for
// variance, " ?" may be empty, " !" empty and " *" overridable. Reference and port
// attributes carry no value. A class's attributes joined by " | " make its signature.
namespace catalogue {

// %g keeps six significant digits, so 2.5 prints as 2.5 but 4000000000 prints as 4e+09. The
// 32-byte buffer is enough for any double in this form.
inline std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

template <typename T>
std::string bounds(T minimum, T maximum) {
    // A side counts as narrowed only when it differs from the type's lowest or max. For float,
    // [-1,5] prints " [-1,5]" and [0,max] prints " [0,_]".
    const bool low = minimum != std::numeric_limits<T>::lowest();
    const bool high = maximum != std::numeric_limits<T>::max();
    if (!low && !high) return "";
    return " [" + (low ? number(minimum) : "_") + "," + (high ? number(maximum) : "_") + "]";
}

inline std::string className(const QVBaseAttribute& attribute) {
    std::string name = attribute.className();
    const std::string prefix = "QVAttribute";
    // Strips a leading QVAttribute, so QVAttributeFloat becomes Float. A name without the prefix,
    // or equal to it, stays whole.
    return name.rfind(prefix, 0) == 0 && name.size() > prefix.size() ? name.substr(prefix.size()) : name;
}

template <typename T, typename A>
std::string fundamental(const A& a) {
    std::string text = "=" + number(static_cast<double>(a.value()));
    // T names the stored type, so bounds compares against that type's limits. The if constexpr
    // keeps bounds from being instantiated for bool.
    if constexpr (!std::is_same_v<T, bool>) text += bounds<T>(a.minimum(), a.maximum());
    if (a.hasEmpty()) text += " ?";
    if (a.isEmpty()) text += " !";
    return text;
}

inline std::string valueOf(const QVBaseAttribute& attribute) {
    const QVTypeId type = attribute.typeId();
    // Branches match exact type ids, so a class with its own id, such as Key next to Int, needs
    // its own branch.
    if (type == QVAttributeBool::staticTypeId())
        return std::string("=") + (static_cast<const QVAttributeBool&>(attribute).value() ? "true" : "false");
    if (type == QVAttributeFloat::staticTypeId()) return fundamental<float>(static_cast<const QVAttributeFloat&>(attribute));
    if (type == QVAttributeInt::staticTypeId()) return fundamental<std::int32_t>(static_cast<const QVAttributeInt&>(attribute));
    if (type == QVAttributeKey::staticTypeId()) return fundamental<std::int32_t>(static_cast<const QVAttributeKey&>(attribute));
    // Unsigned bounds appear whenever either side differs from 0 or the uint32 maximum, but only
    // the minimum is printed and the upper side is always _.
    if (type == QVAttributeUInt::staticTypeId()) {
        const auto& a = static_cast<const QVAttributeUInt&>(attribute);
        return "=" + number(a.value()) + (a.minimum() != 0 || a.maximum() != std::numeric_limits<std::uint32_t>::max()
                                              ? " [" + number(a.minimum()) + ",_]" : "");
    }
    // Only the minimum's x decides whether point bounds are shown, and only the minimum is
    // printed. The point counts as empty (!) only when both x and y are empty.
    if (type == QVAttributePoint::staticTypeId()) {
        const auto& a = static_cast<const QVAttributePoint&>(attribute);
        std::string text = "=(" + number(a.value().x) + "," + number(a.value().y) + ")";
        if (a.minimum().x != std::numeric_limits<float>::lowest())
            text += " [(" + number(a.minimum().x) + "," + number(a.minimum().y) + "),_]";
        if (a.hasEmpty()) text += " ?";
        if (a.isXEmpty() && a.isYEmpty()) text += " !";
        return text;
    }
    if (type == QVAttributeVector3D::staticTypeId()) {
        const auto& a = static_cast<const QVAttributeVector3D&>(attribute);
        return "=(" + number(a.value().x) + "," + number(a.value().y) + "," + number(a.value().z) + ")";
    }
    if (type == QVAttributeColor::staticTypeId()) {
        const auto& c = static_cast<const QVAttributeColor&>(attribute).value();
        return "=(" + number(c.r) + "," + number(c.g) + "," + number(c.b) + "," + number(c.a) + ")";
    }
    // Only the base string and the string list print their text. Other string subclasses such as
    // Font have their own ids and fall through to no value.
    if (type == QVAttributeString::staticTypeId() || type == QVAttributeStringList::staticTypeId())
        return "='" + static_cast<const QVAttributeString&>(attribute).value() + "'";
    return "";
}

inline std::string describe(const QVBaseAttribute& attribute) {
    std::string text = attribute.name() + ":" + className(attribute) + valueOf(attribute);
    if (attribute.connectionType() == QVBaseAttribute::kInputPort) text += " >in";
    if (attribute.connectionType() == QVBaseAttribute::kOutputPort) text += " >out";
    if (attribute.hasVariance()) text += " ~";
    if (attribute.overridable()) text += " *";
    return text;
}

inline std::string signature(const QVModel& model) {
    std::string text;
    // Attributes appear in the model's own order, with the separator placed before each one after
    // the first.
    for (const QVBaseAttribute* attribute : model.attributes()) {
        if (!text.empty()) text += " | ";
        text += describe(*attribute);
    }
    return text;
}

}  // namespace catalogue
