#pragma once

#include "app/QVAppScreens.h"

// The 2D screens as the application delegate drives them.
class QVPAppScreens : public QVAppScreens {
public:
    void recreateInputHandler() override;
    void runFirstScreen() override;
    void playStartMusic() override;
    std::uint32_t destinationId() override;
    std::shared_ptr<QVModel> navigateTo(const std::shared_ptr<QVModel>& model) override;
    // The current 2D world follows its "Pause" port, without the interstitial it would show.
    void pauseRunningWorld() override;
};
