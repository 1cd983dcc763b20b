#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "components/QVComponent.h"
#include "components/QVComponentFactory.h"
#include "engine/scene/Camera.h"
#include "model/QVAttribute.h"
#include "model/components/gameplay/QVModelComponentDelay.h"
#include "model/objects/screens/QVModelScene.h"
#include "screens/QVPNavigationController.h"
#include "screens/ScreenTestSupport.h"
#include "world3d/QVCompound.h"
#include "world3d/QVScreenScene3D.h"

// What probe components did, in order. It outlives every test's engine
// objects, which the autorelease pool may free after a fixture is gone.
inline std::vector<std::string>& probeLog() {
    static std::vector<std::string> log;
    return log;
}

// A component that writes what happens to it into the probe log and, when it
// has an "Probe Out" port, passes every bool it receives on through it.
class ProbeComponent : public QVComponent {
public:
    ProbeComponent() : log_(probeLog()) {}
    ~ProbeComponent() override { log_.push_back("delete " + name()); }

    void onInit() override { log_.push_back("init " + name()); }
    void onStart() override { log_.push_back("start " + name()); }
    void update(float) override { log_.push_back("update " + name()); }
    void receiveBool(QVComponent*, QVBaseAttribute* port, bool value) override {
        log_.push_back(name() + " got " + port->name() + (value ? " true" : " false"));
        if (QVBaseAttribute* out = model()->attribute("Probe Out")) compound()->emitBool(this, out, value);
    }

    std::string name() const { return model()->name(); }

private:
    std::vector<std::string>& log_;
};

// Probe components stand for the delay component model while a test runs.
class ProbeKind {
public:
    ProbeKind() {
        probeLog().clear();
        QVComponentFactory::addKind(QVModelComponentDelay::staticTypeId(), []() -> QVComponent* { return new ProbeComponent(); });
    }
    ~ProbeKind() { QVComponentFactory::removeKind(QVModelComponentDelay::staticTypeId()); }
};

inline std::shared_ptr<QVModelComponentDelay> probeModel(const std::string& name) {
    return QVModel::makeModel<QVModelComponentDelay>(name);
}

inline QVBaseAttribute* addPort(QVModel& model, const std::string& name, int type) {
    auto* port = new QVAttribute(name, &model);
    port->setPortType(type, true);
    return port;
}

// The window pixel (1136 x 640, one point a pixel) where the camera shows the
// world point; its colour comes from the window's last draw.
inline std::array<int, 2> windowPixelOf(const engine::Camera& camera, engine::Vec3 point) {
    const engine::Vec4 clip = camera.getViewProjectionMatrix() * engine::Vec4(point.x, point.y, point.z, 1.0f);
    return {static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * 1136.0f),
            static_cast<int>((clip.y / clip.w + 1.0f) * 0.5f * 640.0f)};
}

// A window and a clean controller, with the 3D world installed in the UI screen controller.
class WorldTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (IsSkipped()) return;
        QVScreenScene3D::installWorldCreator();
    }

    // A world makes itself the navigation's current world; the next test starts without one.
    void TearDown() override {
        ScreenTest::TearDown();
        QVPNavigationController::destroyInstance();
    }

    std::shared_ptr<QVModelScene> addScene(const std::string& name) { return registered<QVModelScene>(name); }

    // Runs the scene as the UI screen controller does.
    QVScreenScene3D* run(const std::shared_ptr<QVModelScene>& scene) {
        QVPScreenUiController::getInstance()->navigateTo(scene);
        return dynamic_cast<QVScreenScene3D*>(QVPScreenUiController::getInstance()->current3D());
    }
};
