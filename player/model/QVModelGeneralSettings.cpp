#include "model/QVModelGeneralSettings.h"

#include <mutex>

#include "model/QVModelController.h"

namespace {

// Recursive: creating and registering the instance may reach code that asks for it.
std::recursive_mutex& instanceLock() {
    static std::recursive_mutex lock;
    return lock;
}

std::shared_ptr<QVModelGeneralSettings>& sharedSettings() {
    static std::shared_ptr<QVModelGeneralSettings> settings;
    return settings;
}

}  // namespace

QVModelGeneralSettings::QVModelGeneralSettings(const std::string& name) : QVBaseModelGeneralSettings(name) {}

QVModelGeneralSettings::~QVModelGeneralSettings() = default;

std::shared_ptr<QVModelGeneralSettings> QVModelGeneralSettings::shared() {
    std::lock_guard<std::recursive_mutex> guard(instanceLock());
    if (!sharedSettings()) {
        sharedSettings() = makeModel<QVModelGeneralSettings>(std::string());
        QVModelController::shared()->addModel(sharedSettings(), -1);
    }
    return sharedSettings();
}

void QVModelGeneralSettings::release() {
    std::shared_ptr<QVModelGeneralSettings> released;
    {
        std::lock_guard<std::recursive_mutex> guard(instanceLock());
        released.swap(sharedSettings());
        if (released) QVModelController::shared()->removeModel(released);
    }
    // The model may be destroyed here, outside the lock, when no one else holds it.
}

std::shared_ptr<QVModelGeneralSettings> QVModelGeneralSettings::renew() {
    std::lock_guard<std::recursive_mutex> guard(instanceLock());
    release();
    return shared();
}

std::shared_ptr<QVModel> QVModelGeneralSettings::clone(bool, bool) { return shared(); }
