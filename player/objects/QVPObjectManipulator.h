#pragma once

#include <memory>

#include "engine/scene/Node.h"

class QVModelObjectManipulator;

// What the on-screen and motion controls share: the control's model and
// whether it steers absolutely ("kControlStyleAbsolute").
class QVPObjectManipulator : public engine::Node {
public:
    // Keeps the model; an empty model leaves the style as it was.
    virtual void setModel(const std::shared_ptr<QVModelObjectManipulator>& model);
    virtual float getSensitivity() const;
    bool isAbsolute() const { return absolute_; }
    const std::shared_ptr<QVModelObjectManipulator>& model() const { return model_; }

protected:
    QVPObjectManipulator() = default;

private:
    std::shared_ptr<QVModelObjectManipulator> model_;
    bool absolute_ = false;
};
