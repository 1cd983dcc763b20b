#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"

// The in-app purchase entry point. The desktop has no store, so every purchase
// completes at once: the delegate hears of the product, then the completion runs.
class QVPurchaseManager {
public:
    using DelegateFunction = void (engine::Ref::*)(const std::string& productId);

    // Created on first use, never destroyed.
    static QVPurchaseManager* getInstance();

    void setDelegate(engine::Ref* delegate, DelegateFunction function);
    // Replaces the stored completion, tells the delegate (when one is set), then
    // calls the completion.
    void purchase(const std::string& productId, std::function<void()> completion);

private:
    QVPurchaseManager() = default;

    engine::Ref* delegate_ = nullptr;
    DelegateFunction delegateFunction_ = nullptr;
    std::function<void()> completion_;
};
