#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"

namespace {

class ModelGeneralSettings : public ::testing::Test {
protected:
    void SetUp() override { controller->clean(); }
    void TearDown() override { controller->clean(); }

    bool registered(const std::shared_ptr<QVModel>& model) const {
        return controller->getModelById(model->id()) == model;
    }

    QVModelController* controller = QVModelController::shared();
};

}  // namespace

TEST_F(ModelGeneralSettings, ThereIsOneSharedRegisteredInstance) {
    std::shared_ptr<QVModelGeneralSettings> first = QVModelGeneralSettings::shared();
    EXPECT_EQ(QVModelGeneralSettings::shared(), first);
    EXPECT_EQ(controller->createModel("QVModelGeneralSettings"), first);
    EXPECT_TRUE(registered(first));
    EXPECT_EQ(first->name(), "");
    EXPECT_EQ(first->sharedPtr(), first);
}

TEST_F(ModelGeneralSettings, ReleaseLetsTheNextCallMakeANewModel) {
    std::shared_ptr<QVModelGeneralSettings> first = QVModelGeneralSettings::shared();
    QVModelGeneralSettings::release();
    EXPECT_FALSE(registered(first));
    std::shared_ptr<QVModelGeneralSettings> second = QVModelGeneralSettings::shared();
    EXPECT_NE(second, first);
    EXPECT_NE(second->id(), first->id());
    EXPECT_TRUE(registered(second));
}

TEST_F(ModelGeneralSettings, CleaningTheControllerDropsTheInstance) {
    std::weak_ptr<QVModelGeneralSettings> watched = QVModelGeneralSettings::shared();
    controller->clean();
    EXPECT_TRUE(watched.expired());
}

TEST_F(ModelGeneralSettings, RenewReplacesTheInstanceInOneStep) {
    std::shared_ptr<QVModelGeneralSettings> first = QVModelGeneralSettings::shared();
    std::shared_ptr<QVModelGeneralSettings> second = QVModelGeneralSettings::renew();
    EXPECT_NE(second, first);
    EXPECT_EQ(QVModelGeneralSettings::shared(), second);
    EXPECT_FALSE(registered(first));
    EXPECT_TRUE(registered(second));
}

TEST_F(ModelGeneralSettings, CloneIsTheSharedInstance) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    EXPECT_EQ(settings->clone(true, true), settings);
    EXPECT_EQ(settings->clone(false, false), settings);
}

TEST_F(ModelGeneralSettings, IsAKindOfOnlyItselfAndTheModelBase) {
    std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
    EXPECT_STREQ(settings->className(), "QVModelGeneralSettings");
    EXPECT_TRUE(settings->isKindOf(QVModelGeneralSettings::staticTypeId()));
    EXPECT_TRUE(settings->isKindOf(QVModel::staticTypeId()));
    EXPECT_FALSE(settings->isKindOf(qvTypeIdOf<QVBaseModelGeneralSettings>()));
}

TEST_F(ModelGeneralSettings, IsNeverAChild) {
    std::shared_ptr<QVModel> parent = controller->createModel("QVModelObject");
    parent->appendChild(QVModelGeneralSettings::shared());
    EXPECT_TRUE(parent->children().empty());
}

TEST_F(ModelGeneralSettings, ReplacingOnOneThreadWhileAnotherAsksIsSafe) {
    std::atomic<bool> done{false};
    std::atomic<int> missing{0};
    std::thread reader([&] {
        while (!done) {
            std::shared_ptr<QVModelGeneralSettings> settings = QVModelGeneralSettings::shared();
            if (!settings || settings->className() == nullptr) ++missing;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        if (i % 2) {
            QVModelGeneralSettings::renew();
        } else {
            QVModelGeneralSettings::release();
            QVModelGeneralSettings::shared();
        }
    }
    done = true;
    reader.join();
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(controller->getModels<QVModelGeneralSettings>().size(), 1u);
}

TEST_F(ModelGeneralSettings, TheIdCounterNeverFallsBelowARegisteredId) {
    std::shared_ptr<QVModel> loaded = controller->createModel("QVModelObject");
    loaded->setId(500);
    controller->addModel(loaded);
    EXPECT_EQ(controller->createModel("QVModelObject")->id(), 501u);
}
