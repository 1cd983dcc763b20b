#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/QVModel.h"

class QVModelComponent;

// A model that keeps, beside its children, the children that are component
// models, in the order they arrived. The list is derived from the children and
// never written to a record.
class QVBaseModelCompound : public QVModel {
public:
    using ComponentList = std::vector<std::shared_ptr<QVModelComponent>>;

    explicit QVBaseModelCompound(const std::string& name);
    // Starts without components; they come back with the children (copyChildren).
    QVBaseModelCompound(const QVBaseModelCompound& source);
    ~QVBaseModelCompound() override;

    void addChild(const std::shared_ptr<QVModel>& child) override;
    void removeChild(const std::shared_ptr<QVModel>& child) override;
    void removeAllChildren(int argument) override;

    const ComponentList& components() const { return components_; }

    // The model as a component when it is a kind of QVModelComponent.
    static std::shared_ptr<QVModelComponent> asComponent(const std::shared_ptr<QVModel>& model);

private:
    ComponentList components_;
};
