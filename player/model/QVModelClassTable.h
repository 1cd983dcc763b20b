#pragma once

#include <memory>
#include <span>

class QVModel;

// One registered model class: the name the records carry under "Class Name" and
// the creator of a new model of that class with its default name.
struct QVModelClassRow {
    const char* className;
    std::shared_ptr<QVModel> (*create)();
};

// The 143 model classes in registration order.
std::span<const QVModelClassRow> modelClassTable();
