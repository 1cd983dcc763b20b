/*
 * Keeps one process-wide services value, default (no world) until setCurrent moves another in.
 */
#include "objects/QVPWorldServices.h"

namespace {
QVPWorldServices& installed() {
    static QVPWorldServices services;
    return services;
}
}  // namespace

const QVPWorldServices& QVPWorldServices::current() { return installed(); }

void QVPWorldServices::setCurrent(QVPWorldServices services) { installed() = std::move(services); }
