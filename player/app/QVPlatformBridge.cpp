/*
 * On the desktop, init only records that it was called, no banner is ever reported as shown, and
 * both bridges are function-local statics.
 */
#include "app/QVPlatformBridge.h"

void QVPlatformBridge::init(const Settings&, const std::string&) { initialised_ = true; }

bool QVPlatformBridge::isBannerShown(const std::string&) const { return false; }

QVPlatformBridge& adBridge() {
    static QVPlatformBridge bridge;
    return bridge;
}

QVPlatformBridge& analyticsBridge() {
    static QVPlatformBridge bridge;
    return bridge;
}
