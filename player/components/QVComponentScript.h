#pragma once

#include <string>

#include "components/QVComponent.h"
#include "engine/math/Size.h"
#include "screens/QVPObjectTouchHandler.h"

class QVBaseScriptContext;
enum class QVScriptCallOutcome;

namespace JS {
class HandleValueArray;
template <typename T>
class MutableHandle;
}  // namespace JS

// A component whose behaviour is the game's JavaScript. Only a component
// script's "new ComponentScript()" makes one: the object the script fills with
// its call-backs is its twin, and the component forwards its life-cycle,
// typed inputs, touches and removal to that object's functions. A call the
// watchdog had to stop silences the component for good.
class QVComponentScript : public QVComponent, public QVPObjectTouchHandler {
public:
    // Adopts the script object as its twin; the caller points the object's slot at it.
    QVComponentScript(QVBaseScriptContext* context, JSObject* object);
    // "onRemove" runs while the twin still reaches the component.
    ~QVComponentScript() override;

    void update(float dt) override;
    void onInit() override;
    void onStart() override;

    void receiveValue(QVComponent* sender, QVBaseAttribute* port, JS::Handle<JS::Value> value) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;
    void receiveNumber(QVComponent* sender, QVBaseAttribute* port, float value) override;
    void receiveVec2(QVComponent* sender, QVBaseAttribute* port, engine::Vec2 value) override;
    void receiveVec3(QVComponent* sender, QVBaseAttribute* port, engine::Vec3 value) override;
    void receiveString(QVComponent* sender, QVBaseAttribute* port, const std::string& value) override;
    void receiveEntity(QVComponent* sender, QVBaseAttribute* port, QVEntityCc* value) override;

    // Touches reach "touchBegan", "touchMove" and "touchEnded" with y counted
    // down from the top of the window. A hidden entity, or one in a paused
    // world, claims no new touch.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchMoved(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    // Sends the value on the model's own output attribute of that name; nothing
    // when the model has none or the component is not attached.
    void emitSignal(const std::string& portName, JS::Handle<JS::Value> value);
    // The script's "requested" answer for a pull through a connected port;
    // undefined when it has none or fails.
    void requested(const std::string& portName, JS::Handle<JS::Value> argument, QVComponent* asking,
                   JS::MutableHandle<JS::Value> result);
    // Takes touches from now on through a new listener of that priority, which
    // replaces an earlier one.
    void enableTouch(bool swallow, int priority);

private:
    // Calls the twin's function; once a call was interrupted, none runs again.
    QVScriptCallOutcome callScript(const char* name, const JS::HandleValueArray& args,
                                   JS::MutableHandle<JS::Value> result, bool optional);
    void callScript(const char* name, const JS::HandleValueArray& args, bool optional);
    // "signal" with the port name, the value made by `make` in the twin's realm, and the sender.
    template <class MakeValue>
    void signal(QVComponent* sender, QVBaseAttribute* port, const MakeValue& make);
    // A touch call-back with the position (y from the top) and the touch id; its result.
    QVScriptCallOutcome callTouch(const char* name, engine::Touch* touch, JS::MutableHandle<JS::Value> result);
    bool scriptReachable() const;

    engine::Size frameSize_;
    bool silenced_ = false;
};
