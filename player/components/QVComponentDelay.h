#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "components/QVComponent.h"

template <class T>
class QVScriptRoot;

// Sends each value it receives on "In" again on "Out" after the model's delay,
// any number of them in flight; a true "Reset" drops them all at the next update.
class QVComponentDelay : public QVComponent {
public:
    QVComponentDelay();
    ~QVComponentDelay() override;

    void update(float dt) override;
    void receiveValue(QVComponent* sender, QVBaseAttribute* port, JS::Handle<JS::Value> value) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

    std::size_t pendingCount() const { return pending_.size(); }

private:
    // A value in flight: a plain bool, or a script value kept alive by its root.
    struct Pending {
        float remaining = 0.0f;
        std::optional<bool> flag;
        std::unique_ptr<QVScriptRoot<JS::Value>> value;
    };

    float delay() const;
    void send(std::size_t index);

    std::vector<Pending> pending_;
    bool resetPending_ = false;
};
