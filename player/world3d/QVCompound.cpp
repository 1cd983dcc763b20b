#include "world3d/QVCompound.h"

#include <algorithm>
#include <bit>
#include <array>
#include <span>

#include <js/RootingAPI.h>
#include <js/Value.h>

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

// The ports whose signals are being delivered, outermost first, over every
// compound. A loop in the game's wiring shows as a port nested too deep; with
// a port that fans out, each level would retry its other links down to the
// limit again, so the deliveries before the cut grow with the fan-out to the
// power of the depth. Once a loop is cut, nothing more of it runs: the walk
// unwinds to the loop's first port, whose remaining links are dropped too; a
// second cut in the same signal drops all that is left of it.
struct SignalStack {
    std::array<const QVBaseAttribute*, QVCompound::kMaxSignalDepth> ports{};
    int depth = 0;
    // The level every walk returns to before delivering again; -1 while no loop unwinds.
    int unwindTo = -1;
    bool cut = false;
};

SignalStack signals;

// Cuts over the whole run. The first is logged at once, then one line each
// time their count doubles, so a loop fed every frame cannot flood the log.
std::uint64_t loopCuts = 0;

void logSignalLoopCut(const QVBaseAttribute* port) {
    ++loopCuts;
    if (loopCuts == 1) {
        debugLog("[QVCompound] signal loop cut at port \"%s\"", port->name().c_str());
    } else if (std::has_single_bit(loopCuts)) {
        debugLog("[QVCompound] signal loop cut at port \"%s\": %llu cuts so far", port->name().c_str(),
                 static_cast<unsigned long long>(loopCuts));
    }
}

void cutSignalLoop(const QVBaseAttribute* port) {
    logSignalLoopCut(port);
    if (signals.cut) {
        signals.unwindTo = 0;
        return;
    }
    signals.cut = true;
    const auto* entry = std::find(signals.ports.begin(), signals.ports.end(), port);
    signals.unwindTo = static_cast<int>(entry - signals.ports.begin());
    if (signals.unwindTo >= signals.depth) signals.unwindTo = 0;
}

struct SignalFrame {
    explicit SignalFrame(const QVBaseAttribute* port) : level(signals.depth++) { signals.ports[level] = port; }
    ~SignalFrame() {
        signals.ports[level] = nullptr;
        signals.depth = level;
        if (signals.unwindTo == level) signals.unwindTo = -1;
        if (level == 0) signals.cut = false;
    }
    const int level;
};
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
    if (signals.unwindTo >= 0) return;
    if (signals.depth >= kMaxSignalDepth) return cutSignalLoop(port);
    SignalFrame frame(port);
    // A target may rewire the port while it runs, so the walk is over a copy,
    // kept on the stack for the usual few links.
    const std::vector<QVBaseAttribute*>& links = port->connectedAttributes();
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
        if (signals.unwindTo >= 0) return;
        if (QVComponent* to = inputPorts_.find(target)) deliverTo(to, target);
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
