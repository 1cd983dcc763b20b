#pragma once

#include "components/QVComponent.h"

// Sends true on "Timeout" each time a freshly drawn interval runs out, and the
// elapsed time on "Time" in every update.
class QVComponentTimer : public QVComponent {
public:
    void init(const std::shared_ptr<QVModelComponent>& model) override;
    void update(float dt) override;

private:
    float drawInterval() const;

    float elapsed_ = 0.0f;
    float remaining_ = 0.0f;
};
