#include "app/QVAnalyticsController.h"

#include "app/QVAdController.h"
#include "app/QVServices.h"

QVAnalyticsController* QVAnalyticsController::getInstance() {
    static QVAnalyticsController* controller = new QVAnalyticsController();
    return controller;
}

void QVAnalyticsController::init() {
    std::string platform = platformOfStore(QVServices::getInstance()->getStoreName());
    if (platform.empty()) return;
    // The mobile builds read "analyticsSdkOrder" and the SDK models here; a
    // desktop store never reaches this point.
    platform_ = platform;
}
