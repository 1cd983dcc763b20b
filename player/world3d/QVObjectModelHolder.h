#pragma once

#include <memory>

#include "engine/base/Ref.h"

class QVModel;

// Hangs a model on an engine node as its user object: the node keeps the
// model alive, and whoever holds the node finds its model.
class QVObjectModelHolder : public engine::Ref {
public:
    // A new autoreleased holder.
    static QVObjectModelHolder* create(std::shared_ptr<QVModel> model);

    const std::shared_ptr<QVModel>& model() const { return model_; }

private:
    explicit QVObjectModelHolder(std::shared_ptr<QVModel> model) : model_(std::move(model)) {}

    std::shared_ptr<QVModel> model_;
};
