#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/QVAttributePool.h"
#include "model/QVMessagePackInterface.h"
#include "model/QVTypeId.h"

class QVModel;
class QVAnimationCurve;

// One curve per axis of an attribute for one animation state; the attribute
// owns the curves it holds.
using QVAnimationCurves = std::vector<QVAnimationCurve*>;

// Base of every model attribute: a name unique within its owner model, the
// owner (which deletes it), a port role with two-sided links to ports of other
// models, and the override flags of asset instances.
//
// A typed attribute derives from QVAttribute, constructs through
// (name, owner[, hasVariance]) and copies through (name, owner, source), then
// overrides the record operations (calling the base first), className, typeId
// and cloneAs. Model-reference attributes also answer referencedModel.
class QVBaseAttribute : public QVMessagePackInterface {
public:
    // The change kinds passed to notifyOwner and on to the model's consumers.
    enum ChangeKind {
        kValueChanged = 0,
        kConnectionsChanged = 1,
        kOverrideChanged = 3,
        kAttached = 4,
        kDetached = 5,
    };
    enum PortType {
        kNoPort = 0,
        kInputPort = 1,
        kOutputPort = 2,
    };

    QVBaseAttribute(const QVBaseAttribute&) = delete;
    QVBaseAttribute& operator=(const QVBaseAttribute&) = delete;

    // Every attribute, of any class, lives in the attributes' pool.
    static void* operator new(std::size_t size) { return QVAttributePool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { QVAttributePool::release(block, size); }

    void registerKeys() const override;
    void pack(QVMessagePackMap& map) const override;
    void unpack(const QVMessagePackMap& map) override;
    void packConnections(QVMessagePackMap& map) const override;
    void unpackConnections(const QVMessagePackMap& map) override;

    virtual const char* className() const { return "QVBaseAttribute"; }
    virtual QVTypeId typeId() const { return staticTypeId(); }
    // A copy of this attribute, of the same class, under a name, attached to a model.
    virtual QVBaseAttribute* cloneAs(const std::string& name, QVModel* owner) const = 0;
    virtual QVBaseAttribute* cloneFor(QVModel* owner) const { return cloneAs(*name_, owner); }
    virtual QVBaseAttribute* cloneNamed(const std::string& name) const { return cloneAs(name, owner_); }
    virtual QVModel* owner() const { return owner_; }
    virtual QVAnimationCurves animationCurves(int state) const;
    virtual void setAnimationCurves(const QVAnimationCurves& curves, int state);
    // The model a name of the form qv_<id>_<name> overrides, or none.
    virtual std::shared_ptr<QVModel> scopedModel() const;
    ~QVBaseAttribute() override;
    virtual void notifyOwner(int changeKind);
    // The model a model-reference attribute refers to; none for every other kind.
    virtual std::shared_ptr<QVModel> referencedModel() const { return nullptr; }

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVBaseAttribute>(); }

    // "qv_" + the model's id + "_" + name: the name under which an attribute
    // overrides the attribute of that name of that model.
    static std::string modelScopedName(const QVModel& model, const std::string& name);

    const std::string& name() const { return *name_; }
    void setName(const std::string& name, bool silent = false);
    // Moves the attribute to another model's list (or out of any, with null).
    void setOwner(QVModel* model);

    int hasVariance() const { return hasVariance_; }
    void setHasVariance(int hasVariance) { hasVariance_ = hasVariance; }

    int connectionType() const { return connectionType_; }
    void setPortType(int connectionType, bool silent = false);
    const std::vector<QVBaseAttribute*>& connectedAttributes() const { return connectedAttributes_; }
    void connect(QVBaseAttribute* peer, bool silent = false);
    void disconnect(QVBaseAttribute* peer, bool silent = false);
    void disconnectAll(bool silent = false);

    bool multipleConnections() const { return multipleConnections_; }
    void setMultipleConnections(bool multiple) { multipleConnections_ = multiple; }
    bool overridable() const { return overridable_; }
    void setOverridable(bool overridable) { overridable_ = overridable; }
    bool overridden() const { return overridden_; }
    void setOverridden(bool overridden) { overridden_ = overridden; }
    bool silentOverride() const { return silentOverride_; }
    void setSilentOverride(bool silentOverride) { silentOverride_ = silentOverride; }

protected:
    // Attaches the attribute to the owner, which fails with the model's
    // duplicate-name error when the name is taken.
    QVBaseAttribute(const std::string& name, QVModel* owner, int hasVariance = 0);
    // The base part of a copy: port kind, flags, override state and the links
    // of peers that accept several connections.
    QVBaseAttribute(const std::string& name, QVModel* owner, const QVBaseAttribute& source);

private:
    bool isConnectedTo(const QVBaseAttribute* peer) const;
    void takeName(const std::string& name);
    void releaseName();
    void connectToInput(std::uint32_t modelId, const std::string& portName);

    // A row's kept name (see QVAttributeNames) is referred to; any other
    // name is a copy the attribute owns. A game holds hundreds of thousands
    // of attributes, nearly all named by rows, so a pointer costs far less
    // memory (and memory traffic, as they are made and freed) than a string
    // member would.
    const std::string* name_ = nullptr;
    QVModel* owner_ = nullptr;
    int hasVariance_ = 0;
    int connectionType_ = kNoPort;
    std::vector<QVBaseAttribute*> connectedAttributes_;
    bool multipleConnections_ = true;
    bool overridable_ = false;
    bool overridden_ = false;
    bool silentOverride_ = false;
    bool ownsName_ = false;
};
