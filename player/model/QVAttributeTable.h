#pragma once

#include <span>
#include <string>

#include "engine/math/Vec2.h"

class QVBaseAttribute;
class QVModel;

// One attribute a model class declares: its name, the class the attribute
// factory makes it from, and for number and flag attributes the value it starts
// with (set silently, clamped, where it is not 0).
struct QVAttributeRow {
    const char* name;
    const char* className;
    double initial = 0.0;
};

// Creates the rows' attributes on the owner, in row order, and keeps each in
// `bound` at the row's index.
void createAttributes(QVModel& owner, std::span<const QVAttributeRow> rows, std::span<QVBaseAttribute*> bound);

// A copy's binding: each row takes the owner's attribute of that name when it is
// of the row's class, else null.
void bindAttributes(const QVModel& owner, std::span<const QVAttributeRow> rows, std::span<QVBaseAttribute*> bound);

// Values of bound attributes; a null attribute reads as the class's empty value.
float floatValueOf(const QVBaseAttribute* attribute);
bool boolValueOf(const QVBaseAttribute* attribute);
engine::Vec2 pointValueOf(const QVBaseAttribute* attribute);
const std::string& textValueOf(const QVBaseAttribute* attribute);
