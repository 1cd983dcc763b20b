#pragma once

#include <memory>

class QVModel;
class QVBaseAttribute;

// Observer of a model. A model keeps plain pointers to its consumers and calls
// them in list order; a consumer must leave the model's list
// (QVModel::removeConsumer) before it is destroyed. Every notification does
// nothing unless overridden.
class QVModelConsumer {
public:
    virtual ~QVModelConsumer() = default;
    virtual void modelChanged(const std::shared_ptr<QVModel>& model) { (void)model; }
    virtual void attributeChanged(QVBaseAttribute* attribute, int changeKind) {
        (void)attribute;
        (void)changeKind;
    }
    virtual void childAdded(const std::shared_ptr<QVModel>& model, const std::shared_ptr<QVModel>& child) {
        (void)model;
        (void)child;
    }
    virtual void childRemoved(const std::shared_ptr<QVModel>& model, const std::shared_ptr<QVModel>& child) {
        (void)model;
        (void)child;
    }
    virtual void allChildrenRemoved(const std::shared_ptr<QVModel>& model, int argument) {
        (void)model;
        (void)argument;
    }
};
