#pragma once

#include <string>

#include "model/QVModel.h"

class QVAttribute;

// Generated half of every component model: its first attribute is the output
// port "Self", through which the component is linked to the logic graph.
class QVBaseModelComponent : public QVModel {
public:
    explicit QVBaseModelComponent(const std::string& name);
    QVBaseModelComponent(const QVBaseModelComponent& source);

    QVAttribute* getSelf() const { return self_; }

private:
    QVAttribute* self_ = nullptr;
};
