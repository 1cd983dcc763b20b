#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;

// Ends the game or jumps along the navigation graph.
class QVModelComponentEvent : public QVModelIdentity<QVModelComponentEvent, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentEvent";
    static constexpr const char* kDefaultName = "Event";

    explicit QVModelComponentEvent(const std::string& name);
    QVModelComponentEvent(const QVModelComponentEvent& source);

    // While "Menu Jump" is linked, also the key of the navigation port, "qv-nav_" + the name.
    void registerKeys() const override;
    // Older records spell the pause setting "Puase Current World"; that entry wins.
    void unpack(const QVMessagePackMap& map) override;

    bool pauseCurrentWorld() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* gameOver_ = nullptr;
    QVAttributeBool* menuJump_ = nullptr;
    QVAttributeBool* pauseCurrentWorld_ = nullptr;
};
