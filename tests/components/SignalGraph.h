#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "components/QVComponent.h"
#include "components/QVComponentFactory.h"
#include "model/QVAttribute.h"
#include "model/QVModelController.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/gameplay/QVModelComponentDamage.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/assets/QVModelAssetObstacle.h"
#include "world3d/QVCompound.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/entities/QVEntityCc.h"

// One signal as a sink saw it: who sent it, on which of the sink's ports, and the value as text.
struct Signal {
    std::string sender;
    std::string port;
    std::string value;

    bool operator==(const Signal&) const = default;
};

inline void PrintTo(const Signal& signal, std::ostream* out) {
    *out << "{" << signal.sender << ", " << signal.port << ", " << signal.value << "}";
}

using Signals = std::vector<Signal>;

// What a button-like component sends: "Pressed" with its value, "Released" with true.
inline Signal pressedSignal(const std::string& sender, bool value) {
    return {sender, "Pressed", value ? "true" : "false"};
}
inline Signal releasedSignal(const std::string& sender) { return {sender, "Released", "true"}; }

inline std::string numberText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Records every typed input it gets into the graph's list.
class SignalSink : public QVComponent {
public:
    explicit SignalSink(Signals& signals) : signals_(signals) {}

    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override {
        record(sender, port, value ? "true" : "false");
    }
    void receiveNumber(QVComponent* sender, QVBaseAttribute* port, float value) override {
        record(sender, port, numberText(value));
    }
    void receiveVec2(QVComponent* sender, QVBaseAttribute* port, engine::Vec2 value) override {
        record(sender, port, "(" + numberText(value.x) + ", " + numberText(value.y) + ")");
    }
    void receiveVec3(QVComponent* sender, QVBaseAttribute* port, engine::Vec3 value) override {
        record(sender, port, "(" + numberText(value.x) + ", " + numberText(value.y) + ", " + numberText(value.z) + ")");
    }
    void receiveString(QVComponent* sender, QVBaseAttribute* port, const std::string& value) override {
        record(sender, port, "\"" + value + "\"");
    }
    void receiveEntity(QVComponent* sender, QVBaseAttribute* port, QVEntityCc* value) override {
        record(sender, port, value ? "entity" : "no entity");
        entities.push_back(value);
    }

    std::vector<QVEntityCc*> entities;

private:
    void record(QVComponent* sender, QVBaseAttribute* port, std::string value) {
        std::string from = sender && sender->model() ? sender->model()->name() : "?";
        signals_.push_back({from, port ? port->name() : "?", std::move(value)});
    }

    Signals& signals_;
};

// A graph of component models wired in code, run in a real compound of a
// world's model, or of an asset entity when the graph is hosted on one:
// components sit in the compound's order, signals go through their ports, and
// the sink (a model of a class without its own kind) records what reaches it.
// Steps are the world's fixed 1/60 s as a 32-bit float.
class SignalGraph {
public:
    static constexpr float kStep = 0.016666668f;
    enum class Host { World, AssetEntity };

    explicit SignalGraph(Host host = Host::World) : scene_(QVModel::makeModel<QVModelScene>("World")) {
        host_ = scene_;
        if (host == Host::AssetEntity) {
            asset_ = QVModel::makeModel<QVModelAssetObstacle>("Asset");
            entityModel_ = QVModel::makeModel<QVModelEntityAsset>("Entity", asset_);
            host_ = asset_;
        }
        sinkModel_ = QVModel::makeModel<QVModelComponentDamage>("Sink");
        QVComponentFactory::addKind(QVModelComponentDamage::staticTypeId(),
                                    [this]() -> QVComponent* { return new SignalSink(signals); });
    }
    ~SignalGraph() {
        if (entity_) {
            entity_->removeFromParent();
            entity_->release();
        }
        compound_.reset();
        QVComponentFactory::removeKind(QVModelComponentDamage::staticTypeId());
    }

    // A component model of the class, registered (so it has an id) and placed in the graph.
    template <class T>
    std::shared_ptr<T> add(const std::string& name) {
        auto model = QVModel::makeModel<T>(name);
        QVModelController::shared()->addModel(model);
        host_->appendChild(model);
        return model;
    }

    // A button-like model whose "Pressed" and "Released" go to the sink's ports of those names.
    template <class T>
    std::shared_ptr<T> addPressable(const std::string& name) {
        auto model = add<T>(name);
        toSink(*model, "Pressed", "Pressed");
        toSink(*model, "Released", "Released");
        return model;
    }

    // Links the output port of one model to the input of another; a sink port is made on first use.
    void link(QVModel& from, const std::string& output, QVModel& to, const std::string& input) {
        from.attribute(output)->connect(to.attribute(input), true);
    }
    void toSink(QVModel& from, const std::string& output, const std::string& sinkPort) {
        QVBaseAttribute* port = sinkModel_->attribute(sinkPort);
        if (!port) {
            port = new QVAttribute(sinkPort, sinkModel_.get());
            port->setPortType(QVBaseAttribute::kInputPort, true);
        }
        from.attribute(output)->connect(port, true);
    }

    // An output port of the sink's model linked to the input, for sending into it from the test.
    QVBaseAttribute* drive(QVModel& to, const std::string& input) {
        const std::string name = "to " + to.name() + " " + input;
        QVBaseAttribute* port = sinkModel_->attribute(name);
        if (!port) {
            port = new QVAttribute(name, sinkModel_.get());
            port->setPortType(QVBaseAttribute::kOutputPort, true);
        }
        port->connect(to.attribute(input), true);
        return port;
    }
    void sendBool(QVBaseAttribute* port, bool value) { compound().emitBool(component("Sink"), port, value); }
    void sendNumber(QVBaseAttribute* port, float value) { compound().emitNumber(component("Sink"), port, value); }
    void sendVec3(QVBaseAttribute* port, engine::Vec3 value) { compound().emitVec3(component("Sink"), port, value); }

    // Builds the compound (the sink last), then initialises and starts it. An
    // asset entity is built for the world, and placed in it when there is one.
    QVCompound& build(QVScreenScene3D* world = nullptr) {
        host_->appendChild(sinkModel_);
        if (asset_) {
            entity_ = QVEntityAssetCc::create(entityModel_, world);
            entity_->retain();
            if (world) world->addChild(entity_);
        } else {
            compound_ = std::make_unique<QVCompound>(scene_);
        }
        compound().initComponents();
        compound().startComponents();
        return compound();
    }

    void step(int count = 1) {
        for (int index = 0; index < count; ++index) compound().update(kStep);
    }

    QVComponent* component(const std::string& name) const { return compound().getComponentByName(name); }
    template <class T>
    T* component(const std::string& name) const {
        return dynamic_cast<T*>(component(name));
    }
    QVCompound& compound() const { return entity_ ? static_cast<QVCompound&>(*entity_) : *compound_; }
    const std::shared_ptr<QVModelScene>& scene() const { return scene_; }
    QVEntityAssetCc* entity() const { return entity_; }
    const std::shared_ptr<QVModelEntityAsset>& entityModel() const { return entityModel_; }

    Signals signals;

private:
    std::shared_ptr<QVModelScene> scene_;
    std::shared_ptr<QVModel> host_;
    std::shared_ptr<QVModelAssetObstacle> asset_;
    std::shared_ptr<QVModelEntityAsset> entityModel_;
    QVEntityAssetCc* entity_ = nullptr;
    std::shared_ptr<QVModelComponentDamage> sinkModel_;
    std::unique_ptr<QVCompound> compound_;
};
