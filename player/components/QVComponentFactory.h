#pragma once

#include <functional>
#include <memory>

#include "model/QVTypeId.h"

class QVComponent;
class QVModelComponent;

// The makers of run-time components: one row per component-model class,
// compared with the model's exact type id in row order, so a subclass never
// takes its base's row. Each component kind adds its row to the table in
// QVComponentFactory.cpp.
class QVComponentFactory {
public:
    using Maker = std::function<QVComponent*()>;
    using MakeFromModel = QVComponent* (*)(const std::shared_ptr<QVModelComponent>& model);

    struct Row {
        QVTypeId (*modelType)();
        MakeFromModel make;
    };

    // A new component for the model, not yet initialised; none when no row matches.
    static QVComponent* make(const std::shared_ptr<QVModelComponent>& model);
    // Puts a maker before the table's rows, the latest added first (tests put probe
    // components in place of a kind this way).
    static void addKind(QVTypeId modelType, Maker maker);
    // Drops the latest maker added for the type; the table's row stays.
    static void removeKind(QVTypeId modelType);
};
