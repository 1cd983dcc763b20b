#pragma once

#include <memory>

#include <js/RootingAPI.h>

#include "script/QVScriptRootOwner.h"
#include "script/QVScriptRuntime.h"

// One persistent root on the runtime, for a value (JSObject*, JSScript*,
// JS::Value) that native code keeps between script calls. Empty until set; the
// runtime's shut-down empties it, and after that setting it does nothing.
template <class T>
class QVScriptRoot : private QVScriptRootOwner {
public:
    QVScriptRoot() = default;
    ~QVScriptRoot() override { reset(); }

    void set(T value) {
        if (!root_) {
            QVScriptRuntime* runtime = QVScriptRuntime::current();
            if (!runtime) return;
            root_ = std::make_unique<JS::PersistentRooted<T>>(runtime->context(), value);
            holdingRoots();
            return;
        }
        root_->set(value);
    }

    void reset() {
        root_.reset();
        notHoldingRoots();
    }

    // The value; the default (null, undefined) while empty.
    T get() const { return root_ ? root_->get() : T(); }

private:
    void releaseRoots() override { reset(); }

    std::unique_ptr<JS::PersistentRooted<T>> root_;
};
