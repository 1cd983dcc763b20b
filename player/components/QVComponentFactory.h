#pragma once

#include <functional>
#include <memory>

#include "model/QVTypeId.h"

class QVComponent;
class QVModelComponent;

// The makers of run-time components, one row per component-model class,
// compared with the model's exact type id in row order.
class QVComponentFactory {
public:
    using Maker = std::function<QVComponent*()>;

    // A new component for the model, not yet initialised; none when no row matches.
    static QVComponent* make(const QVModelComponent& model);
    // Adds a row after the others (tests attach probe components this way).
    static void addKind(QVTypeId modelType, Maker maker);
    static void removeKind(QVTypeId modelType);
};
