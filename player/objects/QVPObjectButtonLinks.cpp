/*
 * Activation for three link-style buttons. Each reads its own model type through modelCast. The
 * URL and social-page buttons check their strings first. When a string is missing they log and
 * return instead of calling the service. Revoke-consent passes straight to the ad controller.
 */
#include "objects/QVPObjectButtonLinks.h"

#include "app/QVAdController.h"
#include "app/QVServices.h"
#include "base/debugLog.h"
#include "model/QVAttributeString.h"
#include "model/objects/buttons/QVModelObjectButtonFacebook.h"
#include "model/objects/buttons/QVModelObjectButtonUrl.h"

namespace {

std::string urlOf(const QVModelObjectButtonUrl* model) {
    // Returns an empty string when the model or its URL attribute is absent, so the callers'
    // single empty check covers both cases.
    return model && model->url() ? model->url()->value() : std::string();
}

}  // namespace

void QVPObjectButtonUrl::activate() {
    const std::string url = urlOf(modelCast<QVModelObjectButtonUrl>(model()).get());
    if (url.empty()) {
        debugLog("Button URL is empty");
        return;
    }
    QVServices::getInstance()->openUrl(url);
}

void QVPObjectButtonFacebook::activate() {
    auto facebook = modelCast<QVModelObjectButtonFacebook>(model());
    const std::string url = urlOf(facebook.get());
    const std::string id = facebook ? facebook->getFacebookId() : std::string();
    // Both values must be present; a missing model leaves both empty.
    if (url.empty() || id.empty()) {
        debugLog("Facebook button URL and ID is empty");
        return;
    }
    QVServices::getInstance()->openFacebookPage(url, id);
}

void QVPObjectButtonRevokeConsent::activate() { QVAdController::getInstance()->revokeConsent(); }
