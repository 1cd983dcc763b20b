#pragma once

#include <memory>
#include <string>

#include "model/QVModelConsumer.h"
#include "model/references/QVBaseAttributeModel.h"

// A model reference that also watches the model it refers to: a change of that model, or of
// one of its attributes, is a change of this attribute. It registers as a consumer of the
// referenced model after reading its connections and before telling its owner of anything,
// and leaves the consumers of a model it no longer refers to.
template <class M>
class QVBaseAttributeModelConsumer : public QVBaseAttributeModel<M>, public QVModelConsumer {
public:
    QVBaseAttributeModelConsumer(const std::string& name, QVModel* owner) : QVBaseAttributeModel<M>(name, owner) {}
    // A copy shares the reference but registers only at its first change or read.
    QVBaseAttributeModelConsumer(const std::string& name, QVModel* owner, const QVBaseAttributeModelConsumer& source)
        : QVBaseAttributeModel<M>(name, owner, source) {}

    ~QVBaseAttributeModelConsumer() override {
        if (auto registered = registeredWith_.lock()) registered->removeConsumer(this);
    }

    void notifyOwner(int changeKind) override {
        followReference();
        QVBaseAttributeModel<M>::notifyOwner(changeKind);
    }

    void modelChanged(const std::shared_ptr<QVModel>&) override { forwardChange(); }
    void attributeChanged(QVBaseAttribute*, int) override { forwardChange(); }

protected:
    void connectionsRead() override { followReference(); }

private:
    void followReference() {
        std::shared_ptr<QVModel> registered = registeredWith_.lock();
        const std::shared_ptr<M>& referenced = this->model();
        if (registered == referenced) return;
        if (registered) registered->removeConsumer(this);
        if (referenced) referenced->addConsumer(this, -1);
        registeredWith_ = referenced;
    }

    // A model that (through others) refers back to the owner would tell this attribute of
    // its own notification again; the second time round is dropped instead of recursing
    // without end.
    void forwardChange() {
        if (forwarding_) return;
        forwarding_ = true;
        try {
            this->notifyOwner(QVBaseAttribute::kValueChanged);
        } catch (...) {
            forwarding_ = false;
            throw;
        }
        forwarding_ = false;
    }

    std::weak_ptr<QVModel> registeredWith_;
    bool forwarding_ = false;
};
