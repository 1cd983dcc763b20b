#include "model/QVModelController.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "base/debugLog.h"
#include "model/QVArchiveReader.h"
#include "model/QVBaseAttribute.h"
#include "model/QVModelGeneralSettings.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/resources/QVModelSubScene.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/media/QVModelMesh.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "model/resources/shapes/QVModelPolygon.h"

class QVAttributeAnimation;
class QVAttributeShape;
class QVAttributeSprite;
class QVAttributeMesh;
class QVAttributeComponent;

namespace {

QVModelController* instance = nullptr;

bool isOneOf(QVTypeId typeId, std::initializer_list<QVTypeId> typeIds) {
    return std::find(typeIds.begin(), typeIds.end(), typeId) != typeIds.end();
}

// The reference attributes whose models are registered along with their owner.
// Their ids are taken once: every attribute of every model registered is checked.
bool registersReference(const QVBaseAttribute* attribute) {
    static const QVTypeId kRegistering[] = {qvTypeIdOf<QVAttributeAnimation>(), qvTypeIdOf<QVAttributeShape>(),
                                            qvTypeIdOf<QVAttributeSprite>(), qvTypeIdOf<QVAttributeMesh>(),
                                            qvTypeIdOf<QVAttributeComponent>()};
    return std::find(std::begin(kRegistering), std::end(kRegistering), attribute->typeId()) != std::end(kRegistering);
}

// Of those, the ones whose models leave with their owner. Sprites and meshes
// are shared resources and stay.
bool unregistersReference(const QVBaseAttribute* attribute) {
    return isOneOf(attribute->typeId(), {qvTypeIdOf<QVAttributeAnimation>(), qvTypeIdOf<QVAttributeShape>(),
                                         qvTypeIdOf<QVAttributeComponent>()});
}

}  // namespace

QVModelController* QVModelController::shared() {
    // Not guarded: the first call happens on the main thread before any other thread exists.
    if (!instance) new QVModelController();
    return instance;
}

QVModelController::QVModelController() {
    instance = this;
    registerModelClasses();
}

QVModelController::~QVModelController() {
    archiveReader_.reset();
    clean();
    if (instance == this) instance = nullptr;
}

// --- Registration ---

void QVModelController::addModel(const std::shared_ptr<QVModel>& model, int index) {
    runRegistryStep({RegistryStep::Kind::Add, model, index, nullptr});
}

void QVModelController::removeModel(const std::shared_ptr<QVModel>& model) {
    runRegistryStep({RegistryStep::Kind::Remove, model, -1, nullptr});
}

void QVModelController::removeChildUnlessHeld(const std::shared_ptr<QVModel>& child,
                                              const std::shared_ptr<QVModel>& leaving) {
    runRegistryStep({RegistryStep::Kind::RemoveUnlessHeld, child, -1, leaving});
}

// Registering and removing spread through children and references to any
// depth. Instead of calling each other that deep, the changes a step causes
// wait until it has ended and then run, depth first, in the order they were
// caused: the order of the registries is that of plain recursion.
void QVModelController::runRegistryStep(RegistryStep step) {
    if (causedSteps_) {
        causedSteps_->push_back(std::move(step));
        return;
    }
    // The lists take memory only for steps that cause others: most steps, as
    // every model a load registers, cause none.
    std::vector<RegistryStep> pending;
    std::vector<RegistryStep> caused;
    causedSteps_ = &caused;
    struct Reset {
        std::vector<RegistryStep>*& steps;
        ~Reset() { steps = nullptr; }
    } reset{causedSteps_};
    while (true) {
        {
            const RegistryStep next = std::move(step);
            performRegistryStep(next);
        }  // a model destroyed with its step may cause steps as well
        for (auto it = caused.rbegin(); it != caused.rend(); ++it) pending.push_back(std::move(*it));
        caused.clear();
        if (pending.empty()) return;
        step = std::move(pending.back());
        pending.pop_back();
    }
}

void QVModelController::performRegistryStep(const RegistryStep& step) {
    switch (step.kind) {
    case RegistryStep::Kind::Add:
        addOne(step.model, step.index);
        break;
    case RegistryStep::Kind::Remove:
        removeOne(step.model);
        break;
    case RegistryStep::Kind::RemoveUnlessHeld:
        for (const auto& parent : step.model->parents())
            if (parent != step.leavingParent && isRegistered(parent.get())) return;
        removeOne(step.model);
        break;
    }
}

void QVModelController::addOne(const std::shared_ptr<QVModel>& model, int index) {
    if (!model || !modelsById_.tryEmplace(model->id(), model)) return;
    keepCounterAbove(model->id());
    ModelList& list = modelsByType_[model->typeId()];
    if (static_cast<std::size_t>(static_cast<unsigned>(index)) < list.size())
        list.insert(list.begin() + index, model);
    else
        list.push_back(model);
    modelAdded(model);
}

void QVModelController::removeOne(const std::shared_ptr<QVModel>& model) {
    if (!model) return;
    const std::shared_ptr<QVModel>* entry = modelsById_.find(model->id());
    if (!entry) return;
    // Another model registered under the same id keeps its entry: only this
    // very model leaves the registries.
    bool removed = false;
    if (*entry == model) {
        modelsById_.erase(model->id());
        removed = true;
    }
    auto typeList = modelsByType_.find(model->typeId());
    if (typeList != modelsByType_.end()) {
        auto found = std::find(typeList->second.begin(), typeList->second.end(), model);
        if (found != typeList->second.end()) {
            typeList->second.erase(found);
            removed = true;
        }
    }
    if (removed) modelRemoved(model);
}

std::shared_ptr<QVModelPolygon> QVModelController::createPolygon() {
    auto polygon = QVModel::makeModel<QVModelPolygon>(std::string());
    addModel(polygon, -1);
    return polygon;
}

std::shared_ptr<QVModelAnimation> QVModelController::createAnimation() {
    auto animation = QVModel::makeModel<QVModelAnimation>(std::string());
    addModel(animation, -1);
    return animation;
}

void QVModelController::modelAdded(const std::shared_ptr<QVModel>& model) {
    modified_ = true;
    // Read in place: called inside a registry step, these registrations only
    // wait for their turn, so nothing reaches back into the lists meanwhile.
    for (const auto& child : model->children()) addModel(child, -1);
    for (const QVBaseAttribute* attribute : model->ownAttributes())
        if (registersReference(attribute)) addModel(attribute->referencedModel(), -1);
    if (model->typeId() == QVModelSubScene::staticTypeId())
        for (const auto& entity : model->descendantsOfClass<QVModelEntityAsset>()) addModel(entity->asset(), -1);
}

void QVModelController::modelRemoved(const std::shared_ptr<QVModel>& model) {
    modified_ = true;
    const ModelList children = model->children();
    for (const auto& child : children) removeChildUnlessHeld(child, model);
    for (const QVBaseAttribute* attribute : model->attributes())
        if (unregistersReference(attribute)) removeModel(attribute->referencedModel());
    if (modelCast<QVModelSubScene>(model))
        for (const auto& entity : model->descendantsOfClass<QVModelEntityAsset>()) removeModel(entity->asset());
}

void QVModelController::modelChanged(const std::shared_ptr<QVModel>&) { modified_ = true; }

void QVModelController::attributeChanged(QVBaseAttribute*, int) { modified_ = true; }

bool QVModelController::isRegistered(const QVModel* model) const {
    const std::shared_ptr<QVModel>* found = modelsById_.find(model->id());
    return found && found->get() == model;
}

void QVModelController::clean() {
    // No worker outlives the load it read ahead for.
    if (archiveReader_) archiveReader_->stopPrefetching();
    modelsByType_.clear();
    // Taken out first, so models destroyed here find the registry already empty.
    QVModelIdTable dropped;
    dropped.swap(modelsById_);
    dropped.clear();
    // The emptied room serves the next load, which mostly loads as many models.
    if (modelsById_.empty()) modelsById_.swap(dropped);
    QVModelGeneralSettings::release();
    errorText_.clear();
    modified_ = false;
    modelIdCounter_ = 0;
    recordModels_ = 0;
    refuseRepeatedIds_ = false;
    pendingLinks_.clear();
    looseFileNumbers_.clear();
    looseFolderIndexed_ = false;
    loadingState_.reset();
}

std::uint32_t QVModelController::nextModelId() {
    std::uint32_t counter = modelIdCounter_.load();
    // The id after the last one is the mark of a record without an id, and
    // going round to 0 would hand out ids that loaded models hold.
    if (counter >= QVModel::kNoId - 1) {
        debugLog("[QVModelController] every model id up to %u is taken; no new model is made", counter);
        throw std::overflow_error("no model id is left");
    }
    ++modelsMade_;
    return ++modelIdCounter_;
}

// A registered id is never handed out again, whatever a record set the counter
// to. A model without an id holds none, so it leaves the counter be.
void QVModelController::keepCounterAbove(std::uint32_t id) {
    if (id != QVModel::kNoId && modelIdCounter_ < id) modelIdCounter_ = id;
}

std::uint32_t QVModelController::highestRegisteredId() const {
    std::uint32_t highest = 0;
    modelsById_.forEach([&](std::uint32_t id, const std::shared_ptr<QVModel>&) {
        if (id != QVModel::kNoId) highest = std::max(highest, id);
    });
    return highest;
}

void QVModelController::closeArchive() { archiveReader_.reset(); }

// --- Look-ups ---

std::shared_ptr<QVModel> QVModelController::getModelById(std::uint32_t id) const {
    const std::shared_ptr<QVModel>* found = modelsById_.find(id);
    return found ? *found : nullptr;
}

std::vector<std::shared_ptr<QVModelMesh>> QVModelController::meshModelsOfKind() const {
    return getModelsOfKind<QVModelMesh>();
}

std::vector<std::shared_ptr<QVModelSpriteContainer>> QVModelController::spriteContainerModels() const {
    return getModelsOfKind<QVModelSpriteContainer>();
}

QVModelController::ModelList QVModelController::getModelsByTypeId(QVTypeId typeId) const {
    auto found = modelsByType_.find(typeId);
    return found == modelsByType_.end() ? ModelList() : found->second;
}

std::shared_ptr<QVModel> QVModelController::createModel(std::string_view className) const {
    auto found = classFactory_.find(className);
    return found == classFactory_.end() ? nullptr : found->second();
}

// --- Notifications ---

void QVModelController::notifyModelChanged(const std::shared_ptr<QVModel>& model) {
    if (model && modelsById_.contains(model->id())) modelChanged(model);
}

void QVModelController::notifyAttributeChanged(QVBaseAttribute* attribute, int changeKind) {
    if (!attribute || changeKind == 2 || !attribute->owner()) return;
    if (modelsById_.contains(attribute->owner()->id())) attributeChanged(attribute, changeKind);
}

void QVModelController::modelIdChanged(QVModel* model, std::uint32_t oldId) {
    const std::shared_ptr<QVModel>* entry = modelsById_.find(oldId);
    if (!entry || entry->get() != model) return;
    std::shared_ptr<QVModel> kept = *entry;
    modelsById_.erase(oldId);
    // Never replaces: a model already registered under the new id keeps it.
    if (modelsById_.tryEmplace(model->id(), kept)) keepCounterAbove(model->id());
    modelChanged(kept);
}
