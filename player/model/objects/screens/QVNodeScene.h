#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/objects/screens/QVNode.h"

class QVNodeScene : public QVModelIdentity<QVNodeScene, QVNode> {
public:
    static constexpr const char* kClassName = "QVNodeScene";
    static constexpr const char* kDefaultName = "";

    explicit QVNodeScene(const std::string& name);
    QVNodeScene(const QVNodeScene& source);

    // "UI" counts as an input although it is an output port.
    bool isInput(const QVBaseAttribute* attribute) const override;

    // The port that leads to the UI node shown first in this world.
    QVAttribute* uiPort() const { return ui_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttribute* ui_ = nullptr;
};
