#pragma once

#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVAttributeEntityAsset;
class QVAttributeStringList;
class QVModelEntityAsset;

// A joint between two placed assets, with a joint type and a hinge axis.
class QVModelEntityLinker : public QVModelIdentity<QVModelEntityLinker, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelEntityLinker";
    static constexpr const char* kDefaultName = "Linker";

    explicit QVModelEntityLinker(const std::string& name);
    QVModelEntityLinker(const QVModelEntityLinker& source);

    // Besides the ends' own links, older records name the ends under "entityA" and "entityB".
    void unpackConnections(const QVMessagePackMap& map) override;

    std::shared_ptr<QVModelEntityAsset> entityA() const;
    std::shared_ptr<QVModelEntityAsset> entityB() const;

    const std::string& type() const;
    const std::string& hingeAxis() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeEntityAsset* entityA_ = nullptr;
    QVAttributeEntityAsset* entityB_ = nullptr;
    QVAttributeStringList* type_ = nullptr;
    QVAttributeStringList* hingeAxis_ = nullptr;
};

// The model as a linker when it is exactly one, else none.
std::shared_ptr<QVModelEntityLinker> asModelEntityLinker(const std::shared_ptr<QVModel>& model);
