#pragma once

#include <memory>

#include "script/QVScriptClasses.h"
#include "script/QVScriptRootOwner.h"

class JSObject;
struct JSClass;
class QVBaseScriptContext;

// Gives a native object its script twin: one script object whose slot points
// back at the native object, kept alive by the native object through a
// persistent root. The twin never keeps the native object alive: when the native
// object goes (or makes a new twin) the old script object's slot is cleared
// first, and every native called on it answers "null reference". Run-time
// objects derive from it; this header stays free of the engine's headers.
class QVJsObject : private QVScriptRootOwner {
public:
    // Without a context no twin is ever made.
    explicit QVJsObject(QVBaseScriptContext* context);
    ~QVJsObject() override;

    // Makes a new twin of the class with the prototype, its slot pointing at
    // `native` (the object natives of the class cast it back to).
    void createJsObject(JSObject* prototype, const JSClass* jsClass, void* native);
    // The same with the class's registered prototype in this object's context.
    void createJsObject(QVScriptClassId id, void* native);
    // Makes an existing script object the twin; the caller sets its slot.
    void adoptJsObject(JSObject* object);
    // Clears the twin's slot and drops its root.
    void releaseJsObject();

    // The twin, null when there is none.
    virtual JSObject* jsObject() const;
    QVBaseScriptContext* scriptContext() const { return context_; }

private:
    struct Twin;

    void releaseRoots() override;
    void rootTwin(JSObject* object);

    QVBaseScriptContext* context_;
    std::unique_ptr<Twin> twin_;
};

// The native object's twin; null for no native object or one without a twin.
inline JSObject* twinOf(const QVJsObject* native) { return native ? native->jsObject() : nullptr; }
