#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/QVPSettingsController.h"
#include "engine/base/Director.h"
#include "engine/renderer/RenderTestWindow.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/attributes/QVAttributeInt.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/resources/QVModelObjectButton.h"
#include "screens/QVPScreenUiController.h"

// A real window showing the 1136 x 640 design area one point to one pixel,
// a clean model controller with landscape general settings, and helpers that
// make registered screen and button models. Tears down the UI screen
// controller before the engine it schedules on.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<RenderTestWindow>(1136, 640, 1136, 640);
        if (!window->ok()) GTEST_SKIP() << "no window";
        controller->clean();
        auto settings = QVModelGeneralSettings::shared();
        settings->attributeAs<QVModelGeneralSettings::QVAttributeOrientation>("Orientation")
            ->setValue(QVModelGeneralSettings::Landscape, true);
        settings->setDesignSize(1136.0f, 640.0f);
    }

    void TearDown() override {
        QVPScreenUiController::destroyInstance();
        QVPSettingsController::destroyInstance();
        window.reset();
        controller->clean();
    }

    template <class T>
    std::shared_ptr<T> registered(const std::string& name) {
        auto model = QVModel::makeModel<T>(name);
        controller->addModel(model);
        return model;
    }

    std::shared_ptr<QVModelScreen> addScreen(const std::string& name, const std::string& key) {
        auto screen = registered<QVModelScreen>(name);
        screen->keyAttribute()->setValue(key, true);
        return screen;
    }

    // A button without a picture: a clear 100 x 100 area at the position.
    std::shared_ptr<QVModelObjectButton> addButton(QVModelScreen& screen, const std::string& name,
                                                   const std::string& action, engine::Vec2 position = {568, 320},
                                                   int zDepth = 0) {
        auto button = registered<QVModelObjectButton>(name);
        button->attributeAs<QVAttributeStringList>("Action")->setValue(action, true);
        button->setPosition(position);
        button->setZDepth(zDepth);
        screen.appendChild(button);
        return button;
    }

    // Runs whole frames of the director's loop.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Director::getInstance()->mainLoop();
    }

    QVModelController* controller = QVModelController::shared();
    std::unique_ptr<RenderTestWindow> window;
};
