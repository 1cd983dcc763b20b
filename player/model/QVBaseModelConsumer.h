#pragma once

#include <memory>

#include "model/QVModel.h"
#include "model/QVModelConsumer.h"

// A consumer that watches one model of class T and holds it. The class using it
// registers it with the model (QVModel::addConsumer); it leaves the model's
// consumers by itself when destroyed. The model's notifications arrive as the
// typed operations below.
template <class T>
class QVBaseModelConsumer : public QVModelConsumer {
public:
    QVBaseModelConsumer() = default;
    explicit QVBaseModelConsumer(std::shared_ptr<T> model) : consumedModel_(std::move(model)) {}
    QVBaseModelConsumer(const QVBaseModelConsumer&) = delete;
    QVBaseModelConsumer& operator=(const QVBaseModelConsumer&) = delete;

    ~QVBaseModelConsumer() override {
        if (consumedModel_) consumedModel_->removeConsumer(this);
        consumedModel_.reset();
    }

    const std::shared_ptr<T>& consumedModel() const { return consumedModel_; }

    void modelChanged(const std::shared_ptr<QVModel>&) override { modelChanged(); }
    void childAdded(const std::shared_ptr<QVModel>&, const std::shared_ptr<QVModel>& child) override {
        childAdded(child);
    }
    void childRemoved(const std::shared_ptr<QVModel>&, const std::shared_ptr<QVModel>& child) override {
        childRemoved(child);
    }
    void allChildrenRemoved(const std::shared_ptr<QVModel>&, int argument) override { allChildrenRemoved(argument); }

    virtual void modelChanged() {}
    virtual void childAdded(const std::shared_ptr<QVModel>& child) { (void)child; }
    virtual void childRemoved(const std::shared_ptr<QVModel>& child) { (void)child; }
    virtual void allChildrenRemoved(int argument) { (void)argument; }

protected:
    // Leaves the consumers of the previous model; the caller registers with the new one.
    void setConsumedModel(std::shared_ptr<T> model) {
        if (consumedModel_) consumedModel_->removeConsumer(this);
        consumedModel_ = std::move(model);
    }

private:
    std::shared_ptr<T> consumedModel_;
};
