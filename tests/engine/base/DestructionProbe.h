#pragma once

#include "engine/base/Ref.h"

// Counts destructions so tests can see when the last reference went.
class DestructionProbe : public engine::Ref {
public:
    explicit DestructionProbe(int* destroyed) : destroyed_(destroyed) {}
    ~DestructionProbe() override { ++*destroyed_; }

private:
    int* destroyed_;
};
