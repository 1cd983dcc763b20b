/*
 * Drives the purchase singleton through one purchase without a delegate and one with a
 * member-function delegate. The delegate must hear the product id before the completion callback
 * runs, and in both cases completion happens before purchase returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QVPurchaseManager.h"

namespace {
class Shop : public engine::Ref {
public:
    void bought(const std::string& productId) { events->push_back("delegate " + productId); }
    std::vector<std::string>* events = nullptr;
};
}  // namespace

TEST(QVPurchaseManager, APurchaseTellsTheDelegateThenCompletesAtOnce) {
    std::vector<std::string> events;
    QVPurchaseManager* manager = QVPurchaseManager::getInstance();
    manager->purchase("coins", [&] { events.push_back("done coins"); });
    EXPECT_EQ(events, std::vector<std::string>{"done coins"});

    Shop shop;
    shop.events = &events;
    manager->setDelegate(&shop, static_cast<QVPurchaseManager::DelegateFunction>(&Shop::bought));
    manager->purchase("removeAds", [&] { events.push_back("done removeAds"); });
    EXPECT_EQ(events, (std::vector<std::string>{"done coins", "delegate removeAds", "done removeAds"}));
    // The delegate is cleared before shop goes out of scope, so the shared instance keeps no
    // pointer to it.
    manager->setDelegate(nullptr, nullptr);
    EXPECT_EQ(QVPurchaseManager::getInstance(), manager);
}
