/*
 * Fixture for button tests. Buttons come from QVPObjectButton::create on registered models. Each
 * test starts with an empty score table, every lock state locked and settings reset without
 * defaults. Made buttons are retained and released in TearDown. Static helpers write attributes
 * and the coin wallet directly.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/QVPSettingsController.h"
#include "app/QVScoreRecord.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/objects/QVLockStateTable.h"
#include "objects/QVPObjectButton.h"
#include "screens/ScreenTestSupport.h"

// Buttons made by the factory from registered models, with a fresh wallet and
// lock-state table in every test.
class ButtonKindTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        scoreTable().clear();
        QVLockStateTable::shared().lockAll();
        // Unlocks and inventories start empty whatever earlier runs saved.
        settings()->reset(false);
    }
    void TearDown() override {
        // The list also holds null entries from failed creations, so each entry is checked before
        // release.
        for (QVPObjectButton* button : kept)
            if (button) button->release();
        kept.clear();
        scoreTable().clear();
        ScreenTest::TearDown();
    }

    template <class T>
    std::shared_ptr<T> buttonModel(const std::string& name) {
        auto model = registered<T>(name);
        model->setStickToEdge(false);
        return model;
    }

    // The factory's button, kept alive for the test.
    template <class Button>
    Button* made(const std::shared_ptr<QVModelObjectButton>& model) {
        QVPObjectButton* button = QVPObjectButton::create(model, nullptr);
        if (button) button->retain();
        kept.push_back(button);
        // The cast yields null when the factory built another kind, which lets a test check the
        // kind. The button stays in the list either way.
        return dynamic_cast<Button*>(button);
    }

    static void setText(QVModel& model, const std::string& attribute, const std::string& value) {
        model.attributeAs<QVAttributeStringList>(attribute)->setValue(value, true);
    }
    static void setNumber(QVModel& model, const std::string& attribute, float value) {
        model.attributeAs<QVAttributeFloat>(attribute)->setValue(value, true);
    }
    static void setFlag(QVModel& model, const std::string& attribute, bool value) {
        model.attributeAs<QVAttributeBool>(attribute)->setValue(value, true);
    }
    // The helper writes the coins of the record named "" directly, with total and current set
    // independently.
    static void setWallet(std::int32_t total, std::int32_t current) {
        QVCountCounter& coins = scoreRecord("").coins;
        coins.total = total;
        coins.current = current;
    }
    static QVPSettingsController* settings() { return QVPSettingsController::getInstance(); }

    std::vector<QVPObjectButton*> kept;
};
