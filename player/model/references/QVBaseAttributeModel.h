#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "model/QVAttribute.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVModel.h"
#include "model/QVModelController.h"

// What a copy of a reference refers to: the same model, or its own clone of it (for
// models that belong to the referring model alone, such as collision shapes and animations).
enum class QVReferenceCopy { Share, Clone };

// A reference to another model of class M (or a subclass), held by shared pointer. While it
// holds a model it is listed once among that model's referencing attributes. The model's id
// is written to the connections record under "value" and resolved in the second loading pass.
template <class M, QVReferenceCopy Copy = QVReferenceCopy::Share>
class QVBaseAttributeModel : public QVAttribute {
public:
    QVBaseAttributeModel(const std::string& name, QVModel* owner) : QVAttribute(name, owner) {}

    QVBaseAttributeModel(const std::string& name, QVModel* owner, const QVBaseAttributeModel& source)
        : QVAttribute(name, owner, source) {
        rebind(source.model_);
        if constexpr (Copy == QVReferenceCopy::Clone)
            if (model_) rebind(std::static_pointer_cast<M>(model_->clone(true, true)));
    }

    ~QVBaseAttributeModel() override { rebind(nullptr); }

    void registerKeys() const override {
        QVAttribute::registerKeys();
        if (model_) registerKeyName("value");
    }

    void packConnections(QVMessagePackMap& map) const override {
        QVAttribute::packConnections(map);
        if (model_) map.setUInt("value", model_->id());
    }

    // An id that names no model, or a model that is no M, leaves the reference empty,
    // silently; so does a record without "value".
    void unpackConnections(const QVMessagePackMap& map) override {
        QVAttribute::unpackConnections(map);
        std::uint32_t id = 0;
        map.getUInt("value", id);
        rebind(QVModelController::shared()->getKindOfModelById<M>(id));
        connectionsRead();
    }

    std::shared_ptr<QVModel> referencedModel() const override { return model_; }

    const std::shared_ptr<M>& model() const { return model_; }

    // Refers to another model (or none); the owner hears of a real change.
    void setModel(std::shared_ptr<M> model) {
        if (model == model_) return;
        rebind(std::move(model));
        notifyOwner(kValueChanged);
    }

protected:
    // Called after the reference was read from the connections record.
    virtual void connectionsRead() {}

    // Moves the reference, keeping the referencing-attribute lists of both models right.
    void rebind(std::shared_ptr<M> model) {
        if (model == model_) return;
        if (model_) model_->removeReferencingAttribute(this);
        std::shared_ptr<QVModel> previous = std::exchange(model_, std::move(model));
        if (model_) model_->addReferencingAttribute(this);
        // A chain of references is let go of one model after another.
        if (previous) QVModel::releaseInTurn(std::move(previous));
    }

private:
    std::shared_ptr<M> model_;
};
