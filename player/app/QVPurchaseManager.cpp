/*
 * The desktop purchase flow keeps a delegate and the last completion in one singleton that is
 * never freed. Each purchase finishes before the call returns.
 */
#include "app/QVPurchaseManager.h"

QVPurchaseManager* QVPurchaseManager::getInstance() {
    static QVPurchaseManager* instance = new QVPurchaseManager();
    return instance;
}

void QVPurchaseManager::setDelegate(engine::Ref* delegate, DelegateFunction function) {
    delegate_ = delegate;
    delegateFunction_ = function;
}

void QVPurchaseManager::purchase(const std::string& productId, std::function<void()> completion) {
    completion_ = std::move(completion);
    // Called as a member-function pointer on the delegate object.
    if (delegate_ && delegateFunction_) (delegate_->*delegateFunction_)(productId);
    if (completion_) completion_();
}
