#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "model/QVModel.h"
#include "model/QVModelController.h"

// Tests that create and register models start and end with a clean controller,
// so ids and registries never leak from one test into the next.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override { controller->clean(); }
    void TearDown() override { controller->clean(); }

    bool registered(const std::shared_ptr<QVModel>& model) const {
        return model && controller->getModelById(model->id()) == model;
    }

    QVModelController* controller = QVModelController::shared();
};
