#pragma once

// Something that keeps engine roots. While it holds any it is on the runtime's
// list, and the runtime's shut-down has every owner on the list release them,
// since no root may outlive the engine.
class QVScriptRootOwner {
public:
    QVScriptRootOwner(const QVScriptRootOwner&) = delete;
    QVScriptRootOwner& operator=(const QVScriptRootOwner&) = delete;

    // Drops every root the owner holds; after the runtime's shut-down the owner
    // makes no new ones.
    virtual void releaseRoots() = 0;

protected:
    QVScriptRootOwner() = default;
    // Leaves the list; the derived class has released its roots by then.
    virtual ~QVScriptRootOwner();

    // Joins the runtime's list (once) / leaves it.
    void holdingRoots();
    void notHoldingRoots();

private:
    friend class QVScriptRuntime;

    QVScriptRootOwner* previous_ = nullptr;
    QVScriptRootOwner* next_ = nullptr;
    bool listed_ = false;
};
