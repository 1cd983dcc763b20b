/*
 * Turns a model class's row table into attributes. Creation makes each row's attribute through the
 * factory and gives it its starting value. Binding finds a copy's attributes by name and class.
 * The readers cast a bound slot back to its row's class.
 */
#include "model/QVAttributeTable.h"

#include <cstring>

#include "model/QVAttributeFactory.h"
#include "model/QVAttributeString.h"
#include "model/QVModel.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"

namespace {

void setInitialValue(QVBaseAttribute* attribute, double initial) {
    // An initial of 0 keeps the class's own value. Only float and bool attributes take another
    // value, and any nonzero value makes a bool true.
    if (initial == 0.0) return;
    if (attribute->typeId() == QVAttributeFloat::staticTypeId())
        static_cast<QVAttributeFloat*>(attribute)->setValue(static_cast<float>(initial), true);
    else if (attribute->typeId() == QVAttributeBool::staticTypeId())
        static_cast<QVAttributeBool*>(attribute)->setValue(true, true);
}

// This is static, so the reference that textValueOf returns for a null attribute stays valid.
const std::string kNoText;

}  // namespace

void createAttributes(QVModel& owner, std::span<const QVAttributeRow> rows, std::span<QVBaseAttribute*> bound) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row the factory can't make leaves its slot null.
        bound[i] = createAttribute(rows[i].className, rows[i].name, &owner);
        if (bound[i]) setInitialValue(bound[i], rows[i].initial);
    }
}

void bindAttributes(const QVModel& owner, std::span<const QVAttributeRow> rows, std::span<QVBaseAttribute*> bound) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QVBaseAttribute* attribute = owner.attribute(rows[i].name);
        // Requiring matching class names is what makes the unchecked casts in the readers below
        // valid.
        bound[i] = attribute && std::strcmp(attribute->className(), rows[i].className) == 0 ? attribute : nullptr;
    }
}

float floatValueOf(const QVBaseAttribute* attribute) {
    return attribute ? static_cast<const QVAttributeFloat*>(attribute)->value() : 0.0f;
}

bool boolValueOf(const QVBaseAttribute* attribute) {
    return attribute && static_cast<const QVAttributeBool*>(attribute)->value();
}

engine::Vec2 pointValueOf(const QVBaseAttribute* attribute) {
    return attribute ? static_cast<const QVAttributePoint*>(attribute)->value() : engine::Vec2();
}

const std::string& textValueOf(const QVBaseAttribute* attribute) {
    return attribute ? static_cast<const QVAttributeString*>(attribute)->value() : kNoText;
}
