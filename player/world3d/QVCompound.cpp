#include "world3d/QVCompound.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

#include <js/RootingAPI.h>
#include <js/Value.h>

#include "base/QVRepeatedReports.h"
#include "base/debugLog.h"
#include "components/QVComponent.h"
#include "components/QVComponentAnimation.h"
#include "components/QVComponentAnimation3D.h"
#include "components/QVComponentPhysics3D.h"
#include "model/QVModelController.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/components/animation/QVModelComponentAnimation.h"
#include "model/components/animation/QVModelComponentAnimation3D.h"
#include "model/components/physics/QVModelComponentCollision.h"
#include "model/components/physics/QVModelComponentPhysics3D.h"
#include "model/objects/screens/QVModelScene.h"
#include "model/resources/QVModelComponent.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/entities/QVEntityAssetCc.h"

namespace {

// The kinds a compound makes by name, each on a new model of its class.
struct ComponentKind {
    const char* name;
    std::shared_ptr<QVModelComponent> (*makeModel)(const std::string& name);
};

template <class T>
std::shared_ptr<QVModelComponent> makeComponentModel(const std::string& name) {
    return QVModel::makeModel<T>(name);
}

const ComponentKind kComponentKinds[] = {
    {"Animation", &makeComponentModel<QVModelComponentAnimation>},
    {"3D Model", &makeComponentModel<QVModelComponentAnimation3D>},
    {"If Collide", &makeComponentModel<QVModelComponentCollision>},
};

bool isRigidBody(const QVComponent* component) {
    return component->model() && component->model()->typeId() == QVModelComponentPhysics3D::staticTypeId();
}

// Links of one output port copied without a heap allocation.
constexpr std::size_t kLinksOnStack = 8;

// A port being delivered, with the compound delivering it: entities of one
// asset share their component models, ports and all.
struct SignalStep {
    const QVCompound* compound = nullptr;
    const QVBaseAttribute* port = nullptr;
    bool operator==(const SignalStep&) const = default;
};

struct SignalStepHash {
    std::size_t operator()(const SignalStep& step) const {
        const std::hash<const void*> hash;
        return hash(step.compound) ^ (hash(step.port) * 31);
    }
};

// The steps of the signals being delivered, outermost first, over every
// compound: an emit on a port found there too often closes a loop. Also the
// deliveries of the outermost signal, and which outermost signal it is.
struct SignalPath {
    int depth = 0;
    int deliveries = 0;
    std::uint64_t outermost = 0;
    std::array<SignalStep, QVCompound::kMaxSignalDepth> steps{};

    bool closesLoop(const SignalStep& step) const {
        int nested = 0;
        for (int level = 0; level < depth; ++level) nested += steps[level] == step;
        return nested >= QVCompound::kPortNesting;
    }

    // Sends are counted only once a signal is large: most make a few
    // deliveries, and the upkeep of a hash table would double what they cost.
    bool counting() const { return deliveries >= QVCompound::kSendsCountedAfter; }
};

SignalPath signals;

struct SignalFrame {
    explicit SignalFrame(const SignalStep& step) : level(signals.depth++) { signals.steps[level] = step; }
    ~SignalFrame() {
        signals.depth = level;
        if (level != 0) return;
        signals.deliveries = 0;
        ++signals.outermost;
    }
    const int level;
};

// How often each port sent one outermost signal since counting began.
struct SendCounts {
    std::uint64_t outermost = 0;
    std::unordered_map<SignalStep, int, SignalStepHash> sends;
    bool cutForManyPaths = false;

    // The counts of a signal that ended are dropped when the next one needs them.
    SendCounts& ofThisSignal() {
        if (outermost != signals.outermost) {
            outermost = signals.outermost;
            sends.clear();
            cutForManyPaths = false;
        }
        return *this;
    }
};

SendCounts sendCounts;

// Counts one more send through the step; true when that is one too many. A
// send that reaches no one costs nothing and counts for nothing.
[[gnu::noinline]] bool sentTooOften(const SignalStep& step) {
    if (step.port->connectedAttributes().empty()) return false;
    return ++sendCounts.ofThisSignal().sends[step] > QVCompound::kSendsPerPort;
}

// "Out" of "Looper": a port's name is shared by every component of a kind.
std::string portLabel(const QVBaseAttribute* port) {
    const QVModel* owner = port->owner();
    return "\"" + port->name() + "\" of \"" + (owner ? owner->name() : std::string()) + "\"";
}

// `what` and the port the first time, then with the count.
void logCut(std::uint64_t cuts, const std::string& what, const QVBaseAttribute* port) {
    const std::string line = "[QVCompound] " + what + " " + portLabel(port);
    if (cuts == 1) debugLog("%s", line.c_str());
    else debugLog("%s: %llu cuts so far", line.c_str(), static_cast<unsigned long long>(cuts));
}

// Each loop is counted apart, known by the port that closed it, so a second
// loop is named however often the first was cut.
[[gnu::cold]] void cutSignalLoop(const QVBaseAttribute* port) {
    static QVRepeatedReports<std::string> loops;
    if (const std::uint64_t cuts = loops.due(portLabel(port))) logCut(cuts, "signal loop cut at port", port);
}

[[gnu::cold]] void cutDeepSignal(const QVBaseAttribute* port) {
    static QVRepeatCount deep;
    if (!deep.due()) return;
    logCut(deep.count(), "signal chain too deep (past " + std::to_string(QVCompound::kMaxSignalDepth) +
                     " nested signals), cut at port", port);
}

// Named by its port the first time, as a loop is. The ports the signal
// reaches through it are often cut in turn: one line a signal.
[[gnu::cold]] void cutManyPaths(const QVBaseAttribute* port) {
    if (std::exchange(sendCounts.ofThisSignal().cutForManyPaths, true)) return;
    static QVRepeatedReports<std::string> joins;
    if (const std::uint64_t cuts = joins.due(portLabel(port)))
        logCut(cuts, "signal sent more than " + std::to_string(QVCompound::kSendsPerPort) +
                         " times through one port (wiring that fans out and joins again), cut at port", port);
}
}  // namespace

QVCompound::QVCompound(std::shared_ptr<QVModel> model, QVScreenScene3D* world)
    : QVCompound(std::move(model), world, MakeComponents::Now) {}

QVCompound::QVCompound(std::shared_ptr<QVModel> model, QVScreenScene3D* world, MakeComponents make)
    : model_(std::move(model)), world_(world) {
    if (make == MakeComponents::Now) addModelComponents();
}

void QVCompound::addModelComponents() {
    if (auto entity = modelCast<QVModelEntityAsset>(model_))
        if (auto asset = entity->asset())
            for (const auto& component : asset->components()) addComponent(component);
    if (auto compound = modelKindCast<QVModelCompound>(model_))
        for (const auto& component : compound->components()) addComponent(component);
}

QVCompound::~QVCompound() {
    // A component's last words (a script's "onRemove") may emit: nothing reaches components being deleted.
    inputPorts_.clear();
    for (QVComponent* component : components_) delete component;
}

QVComponent* QVCompound::addComponent(const std::shared_ptr<QVModelComponent>& model) {
    if (!model) return nullptr;
    QVComponent* component = QVComponent::create(model);
    if (component) {
        component->attachToCompound(this);
        components_.push_back(component);
    }
    for (const auto& child : model->childrenOfKind<QVModelComponent>()) addComponent(child);
    return component;
}

void QVCompound::registerInputPort(QVBaseAttribute* attribute, QVComponent* component) {
    inputPorts_.insert(attribute, component);
}

QVComponent* QVCompound::createComponent(const std::string& kind, const std::string& name) {
    const auto* found = std::find_if(std::begin(kComponentKinds), std::end(kComponentKinds),
                                     [&kind](const ComponentKind& row) { return kind == row.name; });
    if (found == std::end(kComponentKinds)) return nullptr;
    QVComponent* component = addComponent(found->makeModel(name));
    if (!component) return nullptr;
    component->onInit();
    component->onStart();
    component->setEnabled(true);
    return component;
}

void QVCompound::removeComponent(QVComponent* component) {
    if (!component || isRigidBody(component)) return;
    if (std::find(components_.begin(), components_.end(), component) == components_.end()) return;
    component->removed = true;
    inputPorts_.eraseComponent(component);
}

void QVCompound::initComponents() {
    const std::vector<QVComponent*> components = components_;
    for (QVComponent* component : components) component->onInit();
}

void QVCompound::startComponents() {
    const std::vector<QVComponent*> components = components_;
    QVComponent* rigidBody = nullptr;
    for (QVComponent* component : components) {
        if (isRigidBody(component)) rigidBody = component;
        else component->onStart();
    }
    if (rigidBody) rigidBody->onStart();
}

void QVCompound::update(float dt) {
    for (std::size_t index = components_.size(); index-- > 0;) {
        if (!components_[index]->removed) continue;
        QVComponent* component = components_[index];
        components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(index));
        delete component;
    }
    const std::vector<QVComponent*> components = components_;
    for (QVComponent* component : components) component->update(dt);
}

// --- Signals ---

template <class Deliver>
void QVCompound::deliver(QVBaseAttribute* port, const Deliver& deliverTo) {
    if (!port) return;
    if (world_ && world_->isPaused()) return;
    const SignalStep step{this, port};
    if (signals.closesLoop(step)) return cutSignalLoop(port);
    if (signals.depth >= kMaxSignalDepth) return cutDeepSignal(port);
    if (signals.counting() && sentTooOften(step)) return cutManyPaths(port);
    SignalFrame frame(step);
    const std::vector<QVBaseAttribute*>& links = port->connectedAttributes();
    // A target may rewire the port while it runs, so the walk is over a copy,
    // kept on the stack for the usual few links.
    std::array<QVBaseAttribute*, kLinksOnStack> onStack;
    std::vector<QVBaseAttribute*> onHeap;
    std::span<QVBaseAttribute* const> targets;
    if (links.size() <= onStack.size()) {
        std::copy(links.begin(), links.end(), onStack.begin());
        targets = std::span<QVBaseAttribute* const>(onStack.data(), links.size());
    } else {
        onHeap = links;
        targets = onHeap;
    }
    for (QVBaseAttribute* target : targets) {
        QVComponent* to = inputPorts_.find(target);
        if (!to) continue;
        ++signals.deliveries;
        deliverTo(to, target);
    }
}

void QVCompound::emitBool(QVComponent* sender, QVBaseAttribute* port, bool value) {
    deliver(port, [&](QVComponent* to, QVBaseAttribute* input) { to->receiveBool(sender, input, value); });
}

void QVCompound::emitNumber(QVComponent* sender, QVBaseAttribute* port, float value) {
    deliver(port, [&](QVComponent* to, QVBaseAttribute* input) { to->receiveNumber(sender, input, value); });
}

void QVCompound::emitVec2(QVComponent* sender, QVBaseAttribute* port, engine::Vec2 value) {
    deliver(port, [&](QVComponent* to, QVBaseAttribute* input) { to->receiveVec2(sender, input, value); });
}

void QVCompound::emitVec3(QVComponent* sender, QVBaseAttribute* port, engine::Vec3 value) {
    deliver(port, [&](QVComponent* to, QVBaseAttribute* input) { to->receiveVec3(sender, input, value); });
}

void QVCompound::emitString(QVComponent* sender, QVBaseAttribute* port, const std::string& value) {
    deliver(port, [&](QVComponent* to, QVBaseAttribute* input) { to->receiveString(sender, input, value); });
}

void QVCompound::emitComponent(QVComponent* sender, QVBaseAttribute* port, QVComponent* value) {
    deliver(port, [&](QVComponent* to, QVBaseAttribute* input) { to->receiveComponent(sender, input, value); });
}

void QVCompound::emitObject(QVComponent* sender, QVBaseAttribute* port, QVEntityCc* value) {
    deliver(port, [&](QVComponent* to, QVBaseAttribute* input) { to->receiveEntity(sender, input, value); });
}

void QVCompound::emitJsValue(QVComponent* sender, QVBaseAttribute* port, JS::Handle<JS::Value> value) {
    deliver(port, [&](QVComponent* to, QVBaseAttribute* input) { to->receiveValue(sender, input, value); });
}

// --- Look-ups ---

QVComponent* QVCompound::getComponentByName(const std::string& name) const {
    for (QVComponent* component : components_)
        if (component->model() && component->model()->name() == name) return component;
    return nullptr;
}

QVComponent* QVCompound::getComponentByModel(const QVModel* model) const {
    for (QVComponent* component : components_)
        if (component->model().get() == model) return component;
    return nullptr;
}

QVComponentPhysics3D* QVCompound::findPhysics3DComponent(const std::vector<QVComponent*>& components) {
    for (QVComponent* component : components)
        if (auto* physics = dynamic_cast<QVComponentPhysics3D*>(component)) return physics;
    return nullptr;
}

std::vector<QVComponentAnimation3D*> QVCompound::findAnimation3DComponents(
    const std::vector<QVComponent*>& components) {
    std::vector<QVComponentAnimation3D*> found;
    for (QVComponent* component : components)
        if (auto* mesh = dynamic_cast<QVComponentAnimation3D*>(component)) found.push_back(mesh);
    return found;
}

QVComponentAnimation3D* QVCompound::findFirstAnimation3DComponent(const std::vector<QVComponent*>& components) {
    for (QVComponent* component : components)
        if (auto* mesh = dynamic_cast<QVComponentAnimation3D*>(component)) return mesh;
    return nullptr;
}

std::vector<QVComponentAnimation*> QVCompound::findAnimationComponents(const std::vector<QVComponent*>& components) {
    std::vector<QVComponentAnimation*> found;
    for (QVComponent* component : components)
        if (auto* animation = dynamic_cast<QVComponentAnimation*>(component)) found.push_back(animation);
    return found;
}

QVEntityAssetCc* QVCompound::getEntityAsset() {
    if (!modelCast<QVModelEntityAsset>(model_)) return nullptr;
    return dynamic_cast<QVEntityAssetCc*>(this);
}

QVScreenScene3D* QVCompound::getScreenScene3D() {
    if (!modelCast<QVModelScene>(model_)) return nullptr;
    return dynamic_cast<QVScreenScene3D*>(this);
}
