#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "world3d/QVInputPortTable.h"

class QVBaseAttribute;
class QVComponent;
class QVComponentAnimation;
class QVComponentAnimation3D;
class QVComponentPhysics3D;
class QVEntityAssetCc;
class QVEntityCc;
class QVModel;
class QVModelComponent;
class QVScreenScene3D;

namespace JS {
class Value;
template <typename T>
class Handle;
}  // namespace JS

// Owns the run-time components of one model (a scene's, or an asset entity's
// asset and entity model) and routes the signals they send through their
// ports. Delivery is synchronous: an emit returns after every connected input
// of this compound ran, in connection order; nothing is delivered while the
// scene is paused. A loop in the game's wiring is cut where it closes: an emit
// on a port already twice on the path of signals being delivered is dropped,
// and every other link is served as usual. A port that one signal reaches
// along too many paths is cut alike.
class QVCompound {
public:
    // Emits on one port a signal may nest before its next one closes a loop:
    // a receiver may answer once through the sender (a Goto that changes the
    // body's brain event makes the body send on every event port again).
    static constexpr int kPortNesting = 2;
    // Signals nested deeper than this are cut as "too deep", though they loop
    // nowhere. A level takes about half a kilobyte of native stack between
    // native components and about four through a script (measured in the
    // sanitized build), so a chain at the limit stays within a megabyte, far
    // inside the main thread's stack.
    static constexpr int kMaxSignalDepth = 256;
    // Wiring that fans out and joins again reaches a port along exponentially
    // many paths without ever looping. Once one signal, with every signal it
    // sets off, has made this many deliveries, its sends are counted port by
    // port (a broadcast to a crowd of entities sends once through each of
    // theirs)...
    static constexpr int kSendsCountedAfter = 1024;
    // ... and a port that sends it more often than this is cut there: its
    // further sends of that signal are dropped, every other port goes on. The
    // signal then ends within this many sends a port it reaches.
    static constexpr int kSendsPerPort = 1024;

    // `world`: the world whose pause stops this compound's signals (the world itself,
    // or the world an asset entity is built in); none outside a world.
    explicit QVCompound(std::shared_ptr<QVModel> model, QVScreenScene3D* world = nullptr);
    virtual ~QVCompound();
    QVCompound(const QVCompound&) = delete;
    QVCompound& operator=(const QVCompound&) = delete;

    // A started, enabled component of the kind ("Animation", "3D Model", "If Collide")
    // on a new model of that name, not a child of this compound's model; none for another kind.
    virtual QVComponent* createComponent(const std::string& kind, const std::string& name);
    // Flags the component for deletion at the next update and drops its ports at
    // once; never a rigid body, nor a component of another compound.
    virtual void removeComponent(QVComponent* component);

    // Makes the component of the model (none for a class without one), then its nested component models.
    QVComponent* addComponent(const std::shared_ptr<QVModelComponent>& model);
    // The first component to register a port keeps it.
    void registerInputPort(QVBaseAttribute* attribute, QVComponent* component);

    void initComponents();
    // The rigid body starts after every other component.
    void startComponents();
    // Deletes the flagged components, highest index first, then updates the others.
    void update(float dt);

    void emitBool(QVComponent* sender, QVBaseAttribute* port, bool value);
    void emitNumber(QVComponent* sender, QVBaseAttribute* port, float value);
    void emitVec2(QVComponent* sender, QVBaseAttribute* port, engine::Vec2 value);
    void emitVec3(QVComponent* sender, QVBaseAttribute* port, engine::Vec3 value);
    void emitString(QVComponent* sender, QVBaseAttribute* port, const std::string& value);
    void emitComponent(QVComponent* sender, QVBaseAttribute* port, QVComponent* value);
    void emitObject(QVComponent* sender, QVBaseAttribute* port, QVEntityCc* value);
    void emitJsValue(QVComponent* sender, QVBaseAttribute* port, JS::Handle<JS::Value> value);

    QVComponent* getComponentByName(const std::string& name) const;
    QVComponent* getComponentByModel(const QVModel* model) const;
    static QVComponentPhysics3D* findPhysics3DComponent(const std::vector<QVComponent*>& components);
    static std::vector<QVComponentAnimation3D*> findAnimation3DComponents(const std::vector<QVComponent*>& components);
    static QVComponentAnimation3D* findFirstAnimation3DComponent(const std::vector<QVComponent*>& components);
    // The 2D animation components, in list order.
    static std::vector<QVComponentAnimation*> findAnimationComponents(const std::vector<QVComponent*>& components);

    // This compound's asset entity, or its 3D world, when its model is of that class.
    QVEntityAssetCc* getEntityAsset();
    QVScreenScene3D* getScreenScene3D();
    // The world whose pause stops the signals, fixed at construction.
    QVScreenScene3D* getScene() const { return world_; }

    const std::vector<QVComponent*>& components() const { return components_; }
    const std::shared_ptr<QVModel>& compoundModel() const { return model_; }
    bool ownsInputPort(const QVBaseAttribute* attribute) const { return inputPorts_.contains(attribute); }

protected:
    // Who makes the model's components: the compound as it is built, or the
    // owner once it is whole, so components can reach it as they attach.
    enum class MakeComponents { Now, ByOwner };
    QVCompound(std::shared_ptr<QVModel> model, QVScreenScene3D* world, MakeComponents make);
    void addModelComponents();

private:
    template <class Deliver>
    void deliver(QVBaseAttribute* port, const Deliver& deliverTo);

    std::shared_ptr<QVModel> model_;
    std::vector<QVComponent*> components_;
    QVScreenScene3D* world_ = nullptr;
    QVInputPortTable inputPorts_;
};
