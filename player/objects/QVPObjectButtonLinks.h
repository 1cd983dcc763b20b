#pragma once

#include "objects/QVPObjectButton.h"

// Buttons that open an address or withdraw the player's consent. Their
// activation replaces the button's own: no release sound, no interval, no
// script function and no target.

// Opens the model's "URL".
class QVPObjectButtonUrl : public QVPObjectButton {
public:
    void activate() override;
};

// Opens the model's social page by its "Facebook URL" and "Facebook ID".
class QVPObjectButtonFacebook : public QVPObjectButton {
public:
    void activate() override;
};

// Withdraws the player's consent to data collection.
class QVPObjectButtonRevokeConsent : public QVPObjectButton {
public:
    void activate() override;
};
