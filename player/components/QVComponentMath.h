#pragma once

#include "components/QVComponent.h"

// Adds or subtracts its two operands once both have arrived since its last result.
class QVComponentMath : public QVComponent {
public:
    enum Operation { kAdd = 0, kSubtract = 1, kNoOperation = -1 };

    void update(float dt) override;
    // Takes the operands' starting values and the operation from the model.
    void attachToCompound(QVCompound* compound) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;
    void receiveNumber(QVComponent* sender, QVBaseAttribute* port, float value) override;

private:
    float a_ = 0.0f;
    float b_ = 0.0f;
    bool hasA_ = false;
    bool hasB_ = false;
    int operation_ = kNoOperation;
    QVBaseAttribute* portA_ = nullptr;
    QVBaseAttribute* portB_ = nullptr;
    QVBaseAttribute* result_ = nullptr;
};
