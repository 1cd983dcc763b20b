/*
 * Keeps each attribute's name, owner model and port links consistent. A name is either referred to
 * in the name table or copied into the attributes' pool. setOwner keeps the owners' attribute
 * lists in step. Links are stored on both attributes, so connect, disconnect and disconnectAll
 * each update the peer too. Records carry the override flags, and links only from the output side,
 * where reading finds each input by model id and port name.
 */
#include "model/QVBaseAttribute.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <stdexcept>

#include "model/QVAttributeKeys.h"
#include "model/QVAttributeNames.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVModel.h"
#include "model/QVModelController.h"
#include "model/QVRecordError.h"

namespace {

// Removes only the first match and reports whether there was one, which is what ends the two-sided
// disconnect calls.
bool eraseFirst(std::vector<QVBaseAttribute*>& list, QVBaseAttribute* item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

bool isAlive(const QVModel* model) { return model && model->sharedPtr() != nullptr; }

}  // namespace

QVBaseAttribute::QVBaseAttribute(const std::string& name, QVModel* owner, int hasVariance)
    : hasVariance_(hasVariance) {
    takeName(name);
    try {
        setOwner(owner);
    } catch (...) {
        // No destructor runs for a constructor that throws.
        releaseName();
        throw;
    }
}

// A name of its own lives in the attributes' pool, beside the attribute made
// just before it, and a short one needs no further memory: models made in code
// name some attributes by text, and components their port by their own name.
void QVBaseAttribute::takeName(const std::string& name) {
    const bool kept = QVAttributeNames::isInterned(&name);
    const std::string* taken = &name;
    if (!kept) {
        void* room = QVAttributePool::allocate(sizeof(std::string));
        try {
            // The copy is built in place in pool memory. If the copy throws, the memory goes back
            // to the pool and the old name stays.
            taken = new (room) std::string(name);
        } catch (...) {
            QVAttributePool::release(room, sizeof(std::string));
            throw;
        }
    }
    // The old name is let go only once the new one is held, so a name argument that refers to the
    // current name stays valid while it is copied.
    releaseName();
    name_ = taken;
    ownsName_ = !kept;
}

void QVBaseAttribute::releaseName() {
    if (ownsName_) {
        name_->~basic_string();
        QVAttributePool::release(const_cast<std::string*>(name_), sizeof(std::string));
    }
    name_ = nullptr;
    ownsName_ = false;
}

QVBaseAttribute::QVBaseAttribute(const std::string& name, QVModel* owner, const QVBaseAttribute& source)
    : QVBaseAttribute(name, owner, source.hasVariance_) {
    setPortType(source.connectionType_, true);
    multipleConnections_ = source.multipleConnections_;
    overridable_ = source.overridable_;

    const bool sourceOverrides = source.overridable_ && source.overridden_;
    // overridden_ starts false, so a notice goes out only when the source of an overridable copy
    // overrides. silentOverride is carried over only together with an override.
    if (overridable_ && sourceOverrides != overridden_) {
        overridden_ = sourceOverrides;
        silentOverride_ = sourceOverrides && source.silentOverride_;
        notifyOwner(kOverrideChanged);
    }

    // Peers that accept a single connection stay with the source.
    for (QVBaseAttribute* peer : source.connectedAttributes_) {
        // Linking a single-connection peer would make it drop its link to the source, since
        // connect clears such a peer's links first.
        if (!peer->multipleConnections_) continue;
        if (connectionType_ == kNoPort || peer->connectionType_ == kNoPort) continue;
        if (peer->connectionType_ == connectionType_ || isConnectedTo(peer)) continue;
        // A single-connection copy keeps only the last peer that passes these checks.
        if (!multipleConnections_) disconnectAll(true);
        connectedAttributes_.push_back(peer);
        // The peer adds the back-link, and its call back into connect stops at isConnectedTo.
        peer->connect(this, true);
    }
}

QVBaseAttribute::~QVBaseAttribute() {
    // Links are dropped first, with notices, so that no peer keeps a pointer to the destroyed
    // attribute.
    disconnectAll(false);
    if (owner_) owner_->removeAttribute(this);
    releaseName();
}

void QVBaseAttribute::setOwner(QVModel* model) {
    if (model == owner_) return;
    QVModel* previous = owner_;
    // The detach notice goes out while owner_ still names the old model. owner_ is then null while
    // that model removes the attribute.
    if (isAlive(previous)) notifyOwner(kDetached);
    owner_ = nullptr;
    if (previous) previous->removeAttribute(this);

    owner_ = model;
    if (!model) return;
    try {
        model->addAttribute(this, -1);
    } catch (...) {
        // Refused (its name is taken there): the attribute stays detached.
        owner_ = nullptr;
        throw;
    }
    if (isAlive(model)) notifyOwner(kAttached);
}

void QVBaseAttribute::setName(const std::string& name, bool silent) {
    if (name == *name_) return;
    // This is checked before the name changes, so a refused rename leaves the attribute as it was.
    if (owner_ && owner_->hasAttribute(name))
        throw std::logic_error("QVBaseAttribute::setName - an attribute with the same name is already added to the model");
    takeName(name);
    if (owner_) owner_->markName(name);
    if (!silent) notifyOwner(kValueChanged);
}

void QVBaseAttribute::notifyOwner(int changeKind) {
    if (owner_) owner_->attributeChanged(this, changeKind);
}

QVAnimationCurves QVBaseAttribute::animationCurves(int) const { return {}; }

void QVBaseAttribute::setAnimationCurves(const QVAnimationCurves&, int) {}

std::string QVBaseAttribute::modelScopedName(const QVModel& model, const std::string& name) {
    // Model id 42 and the name "Speed" give "qv_42_Speed".
    return "qv_" + std::to_string(model.id()) + "_" + name;
}

std::shared_ptr<QVModel> QVBaseAttribute::scopedModel() const {
    const std::string& name = *name_;
    if (name.size() <= 2 || name.compare(0, 3, "qv_") != 0) return nullptr;
    const std::size_t start = 3;
    // The id runs up to the next underscore or to the end. "qv_42_Speed" and "qv_42" both give 42,
    // while "qv_4x_Speed", "qv_" or an id beyond the uint32 range give none.
    const std::size_t end = std::min(name.find('_', start), name.size());
    std::uint32_t id = 0;
    auto [last, error] = std::from_chars(name.data() + start, name.data() + end, id);
    if (error != std::errc() || last != name.data() + end) return nullptr;
    return QVModelController::shared()->getModelById(id);
}

// --- Ports ---

bool QVBaseAttribute::isConnectedTo(const QVBaseAttribute* peer) const {
    return std::find(connectedAttributes_.begin(), connectedAttributes_.end(), peer) != connectedAttributes_.end();
}

void QVBaseAttribute::setPortType(int connectionType, bool silent) {
    if (connectionType == connectionType_) return;
    // A link only joins an input and an output, so changing the port type drops every link.
    disconnectAll(silent);
    connectionType_ = connectionType;
}

void QVBaseAttribute::connect(QVBaseAttribute* peer, bool silent) {
    // Only an input can be linked with an output.
    if (!peer || connectionType_ == kNoPort || peer->connectionType_ == kNoPort) return;
    // Equal port types or an existing link do nothing. The existing-link check also ends the
    // peer's call back into connect.
    if (peer->connectionType_ == connectionType_ || isConnectedTo(peer)) return;
    // The links are dropped silently even when this connect is not silent, so the owners of the
    // dropped peers hear nothing.
    if (!multipleConnections_) disconnectAll(true);
    connectedAttributes_.push_back(peer);
    peer->connect(this, silent);
    if (!silent) notifyOwner(kConnectionsChanged);
}

void QVBaseAttribute::disconnect(QVBaseAttribute* peer, bool silent) {
    if (!eraseFirst(connectedAttributes_, peer)) return;
    peer->disconnect(this, silent);
    if (!silent) notifyOwner(kConnectionsChanged);
}

void QVBaseAttribute::disconnectAll(bool silent) {
    std::vector<QVBaseAttribute*> former;
    // The list is emptied first, and peers are edited only from their own side, so nothing calls
    // back into this list while it is walked.
    former.swap(connectedAttributes_);
    for (QVBaseAttribute* peer : former)
        if (eraseFirst(peer->connectedAttributes_, this) && !silent) peer->notifyOwner(kConnectionsChanged);
    if (!former.empty() && !silent) notifyOwner(kConnectionsChanged);
}

// --- Records ---

void QVBaseAttribute::registerKeys() const {
    registerKeyName("overridden");
    registerKeyName("silentOverride");
    // Link keys are registered only where packConnections can write them, along with the
    // single-peer keys that unpackConnections reads.
    if (connectionType_ != kOutputPort || connectedAttributes_.empty()) return;
    registerKeyName("connectedModelId");
    registerKeyName("attributeName");
    registerKeyName("connectedModels");
    registerKeyName("connectedAttributes");
}

void QVBaseAttribute::pack(QVMessagePackMap& map) const {
    map.setBool("overridden", overridden_);
    map.setBool("silentOverride", silentOverride_);
}

void QVBaseAttribute::unpack(const QVMessagePackMap& map) {
    map.getBool(QVAttributeKeys::overridden, overridden_);
    map.getBool(QVAttributeKeys::silentOverride, silentOverride_);
}

void QVBaseAttribute::packConnections(QVMessagePackMap& map) const {
    // Each link is stored once, on its output side.
    if (connectionType_ != kOutputPort) return;
    std::vector<std::uint32_t> modelIds;
    std::vector<std::string> attributeNames;
    for (const QVBaseAttribute* peer : connectedAttributes_) {
        // A peer without an owner has no model id to be found by on reading, so it is left out.
        if (!peer->owner_) continue;
        modelIds.push_back(peer->owner_->id());
        attributeNames.push_back(*peer->name_);
    }
    if (modelIds.empty()) return;
    map.setUIntArray("connectedModels", modelIds);
    map.setStringArray("connectedAttributes", attributeNames);
}

void QVBaseAttribute::connectToInput(std::uint32_t modelId, const std::string& portName) {
    if (portName.empty()) return;
    std::shared_ptr<QVModel> model = QVModelController::shared()->getModelById(modelId);
    if (!model) return;
    // The first input port with that name gets the link. An output or non-port attribute with the
    // same name is passed over.
    for (QVBaseAttribute* candidate : model->attributes()) {
        if (candidate->connectionType_ == kInputPort && *candidate->name_ == portName) {
            connect(candidate, true);
            return;
        }
    }
}

void QVBaseAttribute::unpackConnections(const QVMessagePackMap& map) {
    if (connectionType_ != kOutputPort) return;

    // An older record form names a single peer.
    std::uint32_t singleId = 0;
    map.getUInt("connectedModelId", singleId);
    if (singleId != 0 && QVModelController::shared()->getModelById(singleId)) {
        std::string portName;
        map.getString("attributeName", portName);
        connectToInput(singleId, portName);
    }

    std::vector<std::uint32_t> modelIds;
    std::vector<std::string> portNames;
    map.getUIntArray("connectedModels", modelIds);
    map.getStringArray("connectedAttributes", portNames);
    QVModelController* controller = QVModelController::shared();
    for (std::size_t i = 0; i < modelIds.size(); ++i) {
        // Ids of models that are gone are skipped, names or not: stored games
        // may carry such ids past the end of the names.
        if (!controller->getModelById(modelIds[i])) continue;
        // The arrays pair by index. With models [7, 9, 12] and names ["In"]: 7 links to its "In",
        // 9 is gone and skipped, and 12 exists with no name, so it throws while the link to 7
        // remains.
        if (i >= portNames.size())
            throw QVRecordError("connected model " + std::to_string(modelIds[i]) + " has no attribute name (" +
                                std::to_string(modelIds.size()) + " connected models for " +
                                std::to_string(portNames.size()) + " attribute names)");
        connectToInput(modelIds[i], portNames[i]);
    }
}
