#include "model/QVModel.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

#include "base/debugLog.h"
#include "model/QVAttributeNames.h"
#include "model/QVAttributeString.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVModelConsumer.h"
#include "model/QVModelController.h"
#include "model/QVRecordError.h"
#include "model/QVRecordKeys.h"

class QVModelGeneralSettings;

namespace {

// Room for the attributes most model classes have (ten on average, few past
// sixteen), taken at once: a list grown one attribute at a time costs a game
// of many models an allocation and a free per doubling of every model's list.
constexpr std::size_t kUsualAttributeCount = 16;

template <class Item>
bool contains(const std::vector<Item>& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <class Item>
void eraseFirst(std::vector<Item>& list, const Item& item) {
    auto found = std::find(list.begin(), list.end(), item);
    if (found != list.end()) list.erase(found);
}

// Index -1 (or any index past the end) appends.
template <class List, class Item>
void insertAt(List& list, Item&& item, int index) {
    if (static_cast<std::size_t>(static_cast<unsigned>(index)) < list.size())
        list.insert(list.begin() + index, std::forward<Item>(item));
    else
        list.push_back(std::forward<Item>(item));
}

// A record map whose room the previous model on this thread left behind: a
// load reads every model through one map's room instead of taking new room
// per model. A model read while another is being read (an attribute reading
// a model of its own) finds no room left and takes its own.
struct ReusedRecordMap {
    ReusedRecordMap() : map(std::move(spare())) {}
    ~ReusedRecordMap() {
        map.clear();
        spare() = std::move(map);
    }
    ReusedRecordMap(const ReusedRecordMap&) = delete;
    ReusedRecordMap& operator=(const ReusedRecordMap&) = delete;

    static QVMessagePackMap& spare() {
        thread_local QVMessagePackMap room;
        return room;
    }

    QVMessagePackMap map;
};

// The record's map under the attribute's name, added to values (as getMap
// does), through the key id its row's name remembers.
bool readAttributeEntry(const QVMessagePackMap& record, const QVBaseAttribute& attribute, QVMessagePackMap& values) {
    if (record.empty()) return false;
    const std::int64_t key = QVAttributeNames::keyIdOf(attribute.name());
    if (key < 0) return false;
    const msgpack::object* found = record.findById(static_cast<std::uint32_t>(key));
    if (!found) return false;
    values.addEntries(*found);
    return true;
}

// Whether a connections record may hold an attribute's links: one with no key
// but the id and the children (most models' in a large game) holds none,
// unless an attribute is named like one of those two keys.
bool mayLinkAttributes(const QVMessagePackMap& record, const QVModel& model) {
    const std::int64_t idKey = QVRecordKeys::id.readingId();
    const std::int64_t childrenKey = QVRecordKeys::children.readingId();
    for (const auto& [key, value] : record.entries())
        if (key != idKey && key != childrenKey) return true;
    return model.hasAttribute("id"_name) || model.hasAttribute("children"_name);
}

}  // namespace

QVModel::QVModel(const std::string& name) : id_(QVModelController::shared()->nextModelId()) {
    attributes_.reserve(kUsualAttributeCount);
    static const std::string& kName = QVAttributeNames::intern("Name");
    nameAttribute_ = new QVAttributeString(kName, this);
    nameAttribute_->setValue(name, true);
}

QVModel::QVModel(const QVModel& source)
    : QVMessagePackInterface(source), id_(QVModelController::shared()->nextModelId()) {
    attributes_.reserve(source.attributes_.size());
    try {
        for (QVBaseAttribute* attribute : source.attributes_)
            if (attribute->owner() == &source) attribute->cloneFor(this);
    } catch (...) {
        // No destructor runs for a constructor that throws; release what was copied.
        std::vector<QVBaseAttribute*> copied;
        copied.swap(attributes_);
        for (QVBaseAttribute* attribute : copied) delete attribute;
        throw;
    }
    for (QVBaseAttribute* attribute : attributes_) {
        if (attribute->name() == "Name" && attribute->typeId() == QVAttributeString::staticTypeId()) {
            nameAttribute_ = static_cast<QVAttributeString*>(attribute);
            break;
        }
    }
}

QVModel::~QVModel() {
    // Taken out first, so the attributes no longer find themselves in the list.
    std::vector<QVBaseAttribute*> owned;
    owned.swap(attributes_);
    for (QVBaseAttribute* attribute : owned) delete attribute;
    if (children_.empty()) return;
    std::vector<std::shared_ptr<QVModel>> children;
    children.swap(children_);
    releaseInTurn(std::move(children));
}

namespace {
// The models waiting on this thread for the release that runs to end. A plain
// pointer, so it is still usable while static objects are destroyed.
thread_local std::vector<std::shared_ptr<QVModel>>* waitingRelease = nullptr;
}  // namespace

void QVModel::releaseInTurn(std::vector<std::shared_ptr<QVModel>>&& models) {
    // Kept last first, so the models go in their given order.
    if (waitingRelease) {
        for (auto model = models.rbegin(); model != models.rend(); ++model) waitingRelease->push_back(std::move(*model));
        return;
    }
    std::vector<std::shared_ptr<QVModel>> waiting(std::make_move_iterator(models.rbegin()),
                                                  std::make_move_iterator(models.rend()));
    waitingRelease = &waiting;
    while (!waiting.empty()) {
        std::shared_ptr<QVModel> next = std::move(waiting.back());
        waiting.pop_back();
        next.reset();  // a destructor run here adds the models it held
    }
    waitingRelease = nullptr;
}

void QVModel::releaseInTurn(std::shared_ptr<QVModel>&& model) {
    std::vector<std::shared_ptr<QVModel>> one;
    one.push_back(std::move(model));
    releaseInTurn(std::move(one));
}

std::string QVModel::name() const { return nameAttribute_ ? nameAttribute_->value() : std::string(); }

void QVModel::setName(const std::string& name) {
    if (nameAttribute_) nameAttribute_->setValue(name, false);
}

void QVModel::setId(std::uint32_t id) {
    if (id == id_) return;
    std::uint32_t oldId = id_;
    id_ = id;
    QVModelController::shared()->modelIdChanged(this, oldId);
}

// --- Attributes ---

void QVModel::addAttribute(QVBaseAttribute* attribute, int index) {
    if (!attribute || listsAttribute(*attribute)) return;
    if (hasAttribute(attribute->name()))
        throw std::logic_error("QVModel::addAttribute - an attribute with the same name is already added");
    insertAt(attributes_, attribute, index);
    markName(attribute->name());
    attribute->setOwner(this);
}

// An attribute without an owner is in no list: it is listed ownerless only
// inside addAttribute and removeAttribute, where nothing else runs meanwhile.
// Nor is one whose name is unmarked. One just added is mostly the last, so
// the list is searched from its end.
bool QVModel::listsAttribute(const QVBaseAttribute& attribute) const {
    if (!attribute.owner()) return false;
    if (!attributes_.empty() && attributes_.back() == &attribute) return true;
    if (!mayListName(attribute.name())) return false;
    return std::find(attributes_.rbegin(), attributes_.rend(), &attribute) != attributes_.rend();
}

void QVModel::removeAttribute(QVBaseAttribute* attribute) {
    auto found = std::find(attributes_.begin(), attributes_.end(), attribute);
    if (found == attributes_.end()) return;
    attributes_.erase(found);
    attribute->setOwner(nullptr);
}

QVBaseAttribute* QVModel::attribute(const std::string& name) const {
    if (!mayListName(name)) return nullptr;
    for (QVBaseAttribute* attribute : attributes_)
        if (QVAttributeNames::same(attribute->name(), name)) return attribute;
    return nullptr;
}

QVBaseAttribute* QVModel::attributeAt(std::size_t index) const {
    return index < attributes_.size() ? attributes_[index] : nullptr;
}

int QVModel::indexOfAttribute(const QVBaseAttribute* attribute) const {
    auto found = std::find(attributes_.begin(), attributes_.end(), attribute);
    return found == attributes_.end() ? -1 : static_cast<int>(found - attributes_.begin());
}

QVAttributeString* QVModel::attributeAsString(const std::string& name) const {
    return attributeAs<QVAttributeString>(name);
}

// --- Children and parents ---

bool QVModel::insertChild(const std::shared_ptr<QVModel>& child, int index, bool silent) {
    if (!child || child->typeId() == qvTypeIdOf<QVModelGeneralSettings>()) return false;
    if (holdsChild(*child)) return true;
    // A model never holds itself or one of its ancestors: the cycle would
    // never be released and every walk over the children would not end.
    if (child.get() == this || isBelow(*child)) return false;
    insertAt(children_, child, index);
    // Entries of parents that are gone are dropped when a parent leaves, not
    // here: a child of many parents would make every link walk all of them.
    if (std::shared_ptr<QVModel> self = sharedPtr()) child->parents_.push_back(self);
    addChild(child);
    if (!silent) notifyChanged();
    return true;
}

void QVModel::eraseChild(const std::shared_ptr<QVModel>& child, bool silent) {
    auto found = std::find(children_.begin(), children_.end(), child);
    if (!child || found == children_.end()) return;
    std::shared_ptr<QVModel> kept = *found;
    children_.erase(found);
    kept->dropExpiredParents();
    std::erase_if(kept->parents_, [this](const std::weak_ptr<QVModel>& entry) { return entry.lock().get() == this; });
    removeChild(kept);
    if (!silent) notifyChanged();
}

std::size_t QVModel::indexOfChild(const QVModel* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return i;
    return children_.size();
}

bool QVModel::holdsChild(const QVModel& model) const {
    // Without a weak self this model is in no child's parent list.
    if (!weakSelf_.expired() && model.parents_.size() < children_.size()) return model.hasParent(this);
    return indexOfChild(&model) < children_.size();
}

bool QVModel::hasChild(const QVModel* model, bool recursive) const {
    if (!model) return false;
    if (holdsChild(*model)) return true;
    return recursive && model->isBelow(*this);
}

// Searches down from the ancestor and up from this model in turn, and stops
// when either side has nowhere left to go: linking a long chain, in whatever
// order its links come, never walks the whole chain for every link.
bool QVModel::isBelow(const QVModel& ancestor) const {
    if (ancestor.children_.empty() || parents_.empty()) return false;
    std::vector<const QVModel*> down{&ancestor}, up{this};
    std::unordered_set<const QVModel*> seenDown{&ancestor}, seenUp{this};
    while (!down.empty() && !up.empty()) {
        const QVModel* below = down.back();
        down.pop_back();
        for (const auto& child : below->children_) {
            if (child.get() == this) return true;
            if (seenDown.insert(child.get()).second) down.push_back(child.get());
        }
        const QVModel* above = up.back();
        up.pop_back();
        for (const auto& entry : above->parents_) {
            const QVModel* parent = entry.lock().get();
            if (!parent) continue;
            if (parent == &ancestor) return true;
            if (seenUp.insert(parent).second) up.push_back(parent);
        }
    }
    return false;
}

void QVModel::forEachDescendant(const std::function<void(const std::shared_ptr<QVModel>&)>& visit) const {
    std::vector<std::shared_ptr<QVModel>> pending(children_.rbegin(), children_.rend());
    std::unordered_set<const QVModel*> seen;
    while (!pending.empty()) {
        std::shared_ptr<QVModel> model = std::move(pending.back());
        pending.pop_back();
        if (!seen.insert(model.get()).second) continue;
        visit(model);
        pending.insert(pending.end(), model->children_.rbegin(), model->children_.rend());
    }
}

void QVModel::dropExpiredParents() {
    std::erase_if(parents_, [](const std::weak_ptr<QVModel>& parent) { return parent.expired(); });
}

// Linking goes through the parent, which keeps both sides of the link.
void QVModel::addParent(const std::shared_ptr<QVModel>& parent, bool silent) {
    std::shared_ptr<QVModel> self = sharedPtr();
    if (parent && self) parent->insertChild(self, -1, silent);
}

void QVModel::removeParent(const std::shared_ptr<QVModel>& parent, bool silent) {
    std::shared_ptr<QVModel> self = sharedPtr();
    if (parent && self) parent->eraseChild(self, silent);
}

std::shared_ptr<QVModel> QVModel::parent() const {
    for (const auto& entry : parents_)
        if (auto live = entry.lock()) return live;
    return nullptr;
}

std::vector<std::shared_ptr<QVModel>> QVModel::parents() const {
    std::vector<std::shared_ptr<QVModel>> live;
    for (const auto& entry : parents_)
        if (auto parent = entry.lock()) live.push_back(std::move(parent));
    return live;
}

bool QVModel::hasParent(const QVModel* model) const {
    for (const auto& entry : parents_)
        if (auto live = entry.lock(); live && live.get() == model) return true;
    return false;
}

void QVModel::copyChildren(const QVModel& source, bool cloneChildren, bool registerCopies, bool silent) {
    // A copy of the list, since cloning may reach back into the source.
    const std::vector<std::shared_ptr<QVModel>> sourceChildren = source.children_;
    for (const auto& child : sourceChildren)
        insertChild(cloneChildren ? child->clone(cloneChildren, registerCopies) : child, -1, silent);
}

// --- Referrers and consumers ---

void QVModel::addReferencingAttribute(QVBaseAttribute* attribute) {
    if (!contains(referencingAttributes_, attribute)) referencingAttributes_.push_back(attribute);
}

void QVModel::removeReferencingAttribute(QVBaseAttribute* attribute) { eraseFirst(referencingAttributes_, attribute); }

void QVModel::addConsumer(QVModelConsumer* consumer, int index) {
    if (!consumer || contains(consumers_, consumer)) return;
    insertAt(consumers_, consumer, index);
}

void QVModel::removeConsumer(QVModelConsumer* consumer) { eraseFirst(consumers_, consumer); }

// --- Notifications ---

template <class F>
void QVModel::forEachConsumer(F f) {
    // Consumers may add or remove consumers while being told. One removed by an
    // earlier consumer may already be gone, so only those still listed are called.
    const std::vector<QVModelConsumer*> snapshot = consumers_;
    for (QVModelConsumer* consumer : snapshot)
        if (contains(consumers_, consumer)) f(consumer);
}

void QVModel::notifyChanged() {
    std::shared_ptr<QVModel> self = sharedPtr();
    forEachConsumer([&](QVModelConsumer* consumer) { consumer->modelChanged(self); });
    QVModelController::shared()->notifyModelChanged(self);
}

void QVModel::attributeChanged(QVBaseAttribute* attribute, int changeKind) {
    forEachConsumer([&](QVModelConsumer* consumer) { consumer->attributeChanged(attribute, changeKind); });
    QVModelController::shared()->notifyAttributeChanged(attribute, changeKind);
}

void QVModel::addChild(const std::shared_ptr<QVModel>& child) {
    std::shared_ptr<QVModel> self = sharedPtr();
    forEachConsumer([&](QVModelConsumer* consumer) { consumer->childAdded(self, child); });
}

void QVModel::removeChild(const std::shared_ptr<QVModel>& child) {
    std::shared_ptr<QVModel> self = sharedPtr();
    forEachConsumer([&](QVModelConsumer* consumer) { consumer->childRemoved(self, child); });
}

void QVModel::removeAllChildren(int argument) {
    std::shared_ptr<QVModel> self = sharedPtr();
    forEachConsumer([&](QVModelConsumer* consumer) { consumer->allChildrenRemoved(self, argument); });
}

void QVModel::registerLikeSource(const QVModel& source) {
    QVModelController* controller = QVModelController::shared();
    if (controller->getModelById(source.id())) controller->addModel(sharedPtr(), -1);
}

// --- Records ---

void QVModel::registerKeys() const {
    registerKeyName("id");
    registerKeyName("Class Name");
    if (!children_.empty()) registerKeyName("children");
    for (const QVBaseAttribute* attribute : attributes_) {
        attribute->registerKeys();
        registerKeyName(attribute->name());
    }
}

void QVModel::pack(QVMessagePackMap& map) const {
    map.setUInt("id", id_);
    map.setString("Class Name", className());
    for (const QVBaseAttribute* attribute : attributes_) {
        QVMessagePackMap values(map.zone());
        attribute->pack(values);
        if (!values.empty()) map.setMap(attribute->name(), values);
    }
}

void QVModel::packConnections(QVMessagePackMap& map) const {
    map.setUInt("id", id_);
    for (const QVBaseAttribute* attribute : attributes_) {
        QVMessagePackMap links(map.zone());
        attribute->packConnections(links);
        if (!links.empty()) map.setMap(attribute->name(), links);
    }
    if (children_.empty()) return;
    std::vector<std::uint32_t> ids;
    for (const auto& child : children_) ids.push_back(child->id());
    map.setUIntArray("children", ids);
}

void QVModel::unpack(const QVMessagePackMap& map) {
    std::uint32_t id = kNoId;
    readRecordEntry("id", [&] { map.getUInt(QVRecordKeys::id, id); });
    setId(id);
    // One map serves every attribute in turn, and its room every model.
    ReusedRecordMap reused;
    QVMessagePackMap& values = reused.map;
    // By index: an attribute's unpack may append attributes to this model.
    for (std::size_t i = 0; i < attributes_.size(); ++i) {
        QVBaseAttribute* attribute = attributes_[i];
        readRecordEntry(attribute->name(), [&] {
            values.clear();
            if (readAttributeEntry(map, *attribute, values)) attribute->unpack(values);
        });
    }
}

void QVModel::unpackConnections(const QVMessagePackMap& map) {
    if (mayLinkAttributes(map, *this)) unpackAttributeLinks(map);
    // Most models have no children: their records are told so by the key's
    // remembered id, without a look-up of the name.
    if (!map.find(QVRecordKeys::children)) return;
    std::vector<std::uint32_t> childIds;
    bool hasChildren = false;
    readRecordEntry("children", [&] { hasChildren = map.getUIntArray("children", childIds); });
    if (!hasChildren) return;
    QVModelController* controller = QVModelController::shared();
    for (std::uint32_t childId : childIds) {
        std::shared_ptr<QVModel> child = controller->getModelById(childId);
        if (!child || insertChild(child, -1, true)) continue;
        // Such a link can be no game's: the rest of the models still stand.
        const bool settings = child->typeId() == qvTypeIdOf<QVModelGeneralSettings>();
        debugLog("[QVModel] %s %u \"%s\" lists %s %u as a child; the link is dropped", className(), id_, name().c_str(),
                 settings ? "the general settings" : "its own ancestor", childId);
    }
}

void QVModel::unpackAttributeLinks(const QVMessagePackMap& map) {
    ReusedRecordMap reused;
    QVMessagePackMap& links = reused.map;
    for (std::size_t i = 0; i < attributes_.size(); ++i) {
        QVBaseAttribute* attribute = attributes_[i];
        readRecordEntry(attribute->name(), [&] {
            links.clear();
            if (readAttributeEntry(map, *attribute, links)) attribute->unpackConnections(links);
        });
    }
}
