#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/QVAttributePool.h"
#include "model/QVBaseAttribute.h"
#include "model/QVMessagePackInterface.h"
#include "model/QVTypeId.h"

class QVAttributeString;
class QVModelConsumer;

// Base of every data model: an id from the controller's counter, an ordered
// list of owned attributes ("Name" first), children held by shared pointer,
// parents held weakly, the attributes of other models that refer to it, and
// its observers. Always owned by shared pointers; setWeakSelf right after
// creation (makeModel does it).
class QVModel : public QVMessagePackInterface {
public:
    explicit QVModel(const std::string& name);
    // A copy takes a new id and copies of the source's own attributes; children
    // come back through copyChildren, nothing else is copied.
    QVModel(const QVModel& source);
    QVModel& operator=(const QVModel&) = delete;

    void registerKeys() const override;
    void pack(QVMessagePackMap& map) const override;
    void unpack(const QVMessagePackMap& map) override;
    void packConnections(QVMessagePackMap& map) const override;
    void unpackConnections(const QVMessagePackMap& map) override;

    virtual const char* className() const { return "QVModel"; }
    virtual QVTypeId typeId() const { return staticTypeId(); }
    ~QVModel() override;
    virtual std::vector<QVBaseAttribute*> attributes() const { return attributes_; }
    virtual std::size_t attributeCount() const { return attributes_.size(); }
    // The attributes this model owns, without a copy (attributes() may show others too).
    const std::vector<QVBaseAttribute*>& ownAttributes() const { return attributes_; }
    // Called by attributes: consumers first, in list order, then the controller.
    virtual void attributeChanged(QVBaseAttribute* attribute, int changeKind);
    virtual void copyChildren(const QVModel& source, bool cloneChildren, bool registerCopies, bool silent);
    virtual std::shared_ptr<QVModel> clone(bool cloneChildren, bool registerCopy) = 0;
    virtual bool isKindOf(QVTypeId typeId) const { return typeId == staticTypeId(); }
    // Notifications after the children list changed; they tell the consumers.
    virtual void addChild(const std::shared_ptr<QVModel>& child);
    virtual void removeChild(const std::shared_ptr<QVModel>& child);
    virtual void removeAllChildren(int argument);

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVModel>(); }

    // What a record without an "id" unpacks as. Never handed out as a model's id.
    static constexpr std::uint32_t kNoId = 4294967295u;

    // Creation as every creator does it: a new T owned by a shared pointer,
    // its weak self set, not registered.
    template <class T, class... Args>
    static std::shared_ptr<T> makeModel(Args&&... args) {
        // One block of the attributes' pool for the model and its reference
        // counts: a large game makes and frees tens of thousands of models per load.
        std::shared_ptr<T> model =
            std::allocate_shared<T>(QVAttributePool::Allocator<T>(), std::forward<Args>(args)...);
        model->setWeakSelf(model);
        return model;
    }

    // Identity and naming.
    void setWeakSelf(const std::shared_ptr<QVModel>& self) { weakSelf_ = self; }
    std::shared_ptr<QVModel> sharedPtr() const { return weakSelf_.lock(); }
    std::uint32_t id() const { return id_; }
    // Re-keys the model in the controller when it is registered under the old id.
    void setId(std::uint32_t id);
    std::string name() const;
    void setName(const std::string& name);
    QVAttributeString* nameAttribute() const { return nameAttribute_; }

    // Attributes.
    void addAttribute(QVBaseAttribute* attribute, int index = -1);
    void removeAttribute(QVBaseAttribute* attribute);
    QVBaseAttribute* attribute(const std::string& name) const;
    bool hasAttribute(const std::string& name) const { return attribute(name) != nullptr; }
    QVBaseAttribute* attributeAt(std::size_t index) const;
    int indexOfAttribute(const QVBaseAttribute* attribute) const;
    QVAttributeString* attributeAsString(const std::string& name) const;
    // The attribute of that name when it is exactly of class T.
    template <class T>
    T* attributeAs(const std::string& name) const;

    // Children and parents.
    // False when the child is refused: none, the general settings, or a model
    // this one is below (the link would close a cycle).
    bool insertChild(const std::shared_ptr<QVModel>& child, int index, bool silent = false);
    void appendChild(const std::shared_ptr<QVModel>& child, bool silent = false) { insertChild(child, -1, silent); }
    void eraseChild(const std::shared_ptr<QVModel>& child, bool silent = false);
    const std::vector<std::shared_ptr<QVModel>>& children() const { return children_; }
    std::size_t indexOfChild(const QVModel* child) const;
    bool hasChild(const QVModel* model, bool recursive) const;
    void addParent(const std::shared_ptr<QVModel>& parent, bool silent = false);
    void removeParent(const std::shared_ptr<QVModel>& parent, bool silent = false);
    std::shared_ptr<QVModel> parent() const;
    std::vector<std::shared_ptr<QVModel>> parents() const;
    bool hasParent(const QVModel* model) const;

    // Children, or every model below this one (each once, depth-first pre-order), of exactly class T.
    template <class T>
    std::vector<std::shared_ptr<T>> childrenOfClass() const;
    template <class T>
    std::shared_ptr<T> firstChildOfClass() const;
    template <class T>
    std::vector<std::shared_ptr<T>> descendantsOfClass() const;
    // Children, in order, that are of class T or derived from it.
    template <class T>
    std::vector<std::shared_ptr<T>> childrenOfKind() const;
    // The first live parent, in parent order, of exactly class T.
    template <class T>
    std::shared_ptr<T> firstLinkedModel() const;

    // Attributes of other models that refer to this one, and observers.
    void addReferencingAttribute(QVBaseAttribute* attribute);
    void removeReferencingAttribute(QVBaseAttribute* attribute);
    const std::vector<QVBaseAttribute*>& referencingAttributes() const { return referencingAttributes_; }
    void addConsumer(QVModelConsumer* consumer, int index = -1);
    void removeConsumer(QVModelConsumer* consumer);
    const std::vector<QVModelConsumer*>& consumers() const { return consumers_; }

    // Tells the consumers, then the controller, that the model changed.
    void notifyChanged();
    // Lets go of the models only after the release that runs now has ended,
    // never inside it, so freeing a chain of models of any length nests no
    // destructors.
    static void releaseInTurn(std::vector<std::shared_ptr<QVModel>>&& models);
    static void releaseInTurn(std::shared_ptr<QVModel>&& model);
    // Registers this model when the source is registered (clone does this).
    void registerLikeSource(const QVModel& source);

protected:
    // The common scheme of clone: copy creator, registration like this model,
    // then the children, copied or shared.
    template <class T>
    std::shared_ptr<QVModel> cloneModel(bool cloneChildren, bool registerCopy) const {
        std::shared_ptr<T> copy = makeModel<T>(static_cast<const T&>(*this));
        if (registerCopy) copy->registerLikeSource(*this);
        copy->copyChildren(*this, cloneChildren, registerCopy, false);
        return copy;
    }

private:
    // Renaming reaches the names' marks (see attributeNameMarks_).
    friend class QVBaseAttribute;

    bool listsAttribute(const QVBaseAttribute& attribute) const;
    // Each attribute reads its links from its entry of a connections record.
    void unpackAttributeLinks(const QVMessagePackMap& map);
    // One of 64 marks per name, chosen by its text; set for the name of every
    // attribute listed, and left set when one leaves. A name whose mark is
    // not set is the name of no attribute here, so the search of the list as
    // an attribute is added (for a name already taken) is mostly skipped.
    // The mark mixes the length and three letters, the same for every copy of
    // a name, so the attributes of one model rarely share one.
    static std::uint64_t nameMark(const std::string& name) {
        const std::size_t size = name.size();
        if (size == 0) return 1;
        const std::uint64_t mixed = ((size * 31 + std::uint8_t(name[0])) * 31 + std::uint8_t(name[size / 2])) * 31 +
                                    std::uint8_t(name[size - 1]);
        return std::uint64_t{1} << ((mixed * 0x9E3779B97F4A7C15u) >> 58);
    }
    bool mayListName(const std::string& name) const { return (attributeNameMarks_ & nameMark(name)) != 0; }
    void markName(const std::string& name) { attributeNameMarks_ |= nameMark(name); }
    void dropExpiredParents();
    // Whether the model is a direct child: children and parents are linked both
    // ways, so the shorter of the two lists answers.
    bool holdsChild(const QVModel& model) const;
    // Whether this model lies at any depth below the other one.
    bool isBelow(const QVModel& ancestor) const;
    // Calls visit on every model below this one, each once, in depth-first pre-order.
    void forEachDescendant(const std::function<void(const std::shared_ptr<QVModel>&)>& visit) const;
    // Calls f on each consumer still listed, over the list as it was at the start.
    template <class F>
    void forEachConsumer(F f);

    std::weak_ptr<QVModel> weakSelf_;
    QVAttributeString* nameAttribute_ = nullptr;
    std::uint32_t id_ = 0;
    std::vector<QVBaseAttribute*> attributes_;
    std::uint64_t attributeNameMarks_ = 0;
    std::vector<std::weak_ptr<QVModel>> parents_;
    std::vector<QVBaseAttribute*> referencingAttributes_;
    std::vector<std::shared_ptr<QVModel>> children_;
    std::vector<QVModelConsumer*> consumers_;
};

// The model as a T when it is exactly of class T (a subclass does not match).
template <class T>
std::shared_ptr<T> modelCast(const std::shared_ptr<QVModel>& model) {
    if (!model || model->typeId() != T::staticTypeId()) return nullptr;
    return std::static_pointer_cast<T>(model);
}

// The model as a T when it is of class T or derived from it; none otherwise.
template <class T>
std::shared_ptr<T> modelKindCast(const std::shared_ptr<QVModel>& model) {
    if (!model || !model->isKindOf(T::staticTypeId())) return nullptr;
    return std::static_pointer_cast<T>(model);
}

template <class T>
T* QVModel::attributeAs(const std::string& name) const {
    auto* found = attribute(name);
    if (!found || found->typeId() != T::staticTypeId()) return nullptr;
    return static_cast<T*>(found);
}

template <class T>
std::vector<std::shared_ptr<T>> QVModel::childrenOfClass() const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& child : children_)
        if (auto typed = modelCast<T>(child)) found.push_back(std::move(typed));
    return found;
}

template <class T>
std::shared_ptr<T> QVModel::firstChildOfClass() const {
    for (const auto& child : children_)
        if (auto typed = modelCast<T>(child)) return typed;
    return nullptr;
}

template <class T>
std::vector<std::shared_ptr<T>> QVModel::descendantsOfClass() const {
    std::vector<std::shared_ptr<T>> found;
    forEachDescendant([&](const std::shared_ptr<QVModel>& model) {
        if (auto typed = modelCast<T>(model)) found.push_back(std::move(typed));
    });
    return found;
}

template <class T>
std::vector<std::shared_ptr<T>> QVModel::childrenOfKind() const {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& child : children_)
        if (auto typed = modelKindCast<T>(child)) found.push_back(std::move(typed));
    return found;
}

template <class T>
std::shared_ptr<T> QVModel::firstLinkedModel() const {
    for (const auto& parent : parents_)
        if (auto typed = modelCast<T>(parent.lock())) return typed;
    return nullptr;
}
