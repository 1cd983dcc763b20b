#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Size.h"

#include "model/QVAttributeRow.h"
#include "model/objects/QVModelObject.h"

class QVAttribute;
class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeStringList;
class QVAttributeUInt;

// Generated half: a UI object that waits for a game event and then follows its port, an
// output named after the model.
class QVBaseModelObjectEventObserver : public QVModelObject {
public:
    explicit QVBaseModelObjectEventObserver(const std::string& name);
    QVBaseModelObjectEventObserver(const QVBaseModelObjectEventObserver& source);

    // Reads the record, then gives the port the name read with it.
    void unpack(const QVMessagePackMap& map) override;
    engine::Size getContentSizeAt(float) const override { return engine::Size(60.0f, 60.0f); }

    const std::string& getEventType() const;
    const std::string& getFunction() const;
    std::uint32_t getTime() const;
    QVAttribute* getRedirectPort() const { return redirectPort_; }

    QVAttributeFloat* limitNumber() const { return limitNumber_; }
    QVAttributeFloat* playsBeforeRedirect() const { return playsBeforeRedirect_; }
    QVAttributeBool* pauseCurrentWorld() const { return pauseCurrentWorld_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeStringList* eventType_ = nullptr;
    QVAttributeFloat* limitNumber_ = nullptr;
    QVAttributeFloat* playsBeforeRedirect_ = nullptr;
    QVAttributeUInt* time_ = nullptr;
    QVAttributeStringList* function_ = nullptr;
    QVAttributeBool* pauseCurrentWorld_ = nullptr;
    QVAttribute* redirectPort_ = nullptr;
};
