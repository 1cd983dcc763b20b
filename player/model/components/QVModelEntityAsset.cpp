#include "model/components/QVModelEntityAsset.h"

#include <msgpack.hpp>

#include "model/QVAttributeFactory.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/components/QVAttributeCasts.h"
#include "model/references/QVAttributeAsset.h"
#include "model/resources/assets/QVModelAsset.h"

namespace {

// The record form of an override: a map keyed by the field names. Reading takes the
// fields by key in any order and ignores other keys; a missing field keeps its default; a
// value of another type raises msgpack::type_error (booleans only from booleans, the
// floats from any number, strings from str or bin).
struct OverrideRecord : QVAttributeOverride {
    OverrideRecord() = default;
    explicit OverrideRecord(const QVAttributeOverride& description) : QVAttributeOverride(description) {}

    MSGPACK_DEFINE_MAP(name, className, hasVariance, hasEmpty, visibility, isSlider, sliderMin, sliderMax, stepSize,
                       defaultValue, ticksEnabled, editableState)
};

}  // namespace

const QVAttributeRow QVModelEntityAsset::kAttributes[] = {
    {"Asset", &QVModelEntityAsset::asset_},
};

QVModelEntityAsset::QVModelEntityAsset(const std::string& name, std::shared_ptr<QVModelAsset> asset)
    : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    setAsset(std::move(asset));
}

QVModelEntityAsset::QVModelEntityAsset(const QVModelEntityAsset& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
    for (QVBaseAttribute* attribute : attributes())
        for (const QVBaseAttribute* exposed : source.exposed_)
            if (attribute->name() == exposed->name()) {
                exposed_.push_back(attribute);
                break;
            }
}

std::shared_ptr<QVModelAsset> QVModelEntityAsset::asset() const { return asset_ ? asset_->model() : nullptr; }

// The exposed attributes are freed with their removal: nothing else owns them.
void QVModelEntityAsset::setAsset(std::shared_ptr<QVModelAsset> asset) {
    asset_->setModel(std::move(asset));
    std::vector<QVBaseAttribute*> dropped;
    dropped.swap(exposed_);
    for (QVBaseAttribute* attribute : dropped) {
        removeAttribute(attribute);
        delete attribute;
    }
}

void QVModelEntityAsset::registerKeys() const {
    QVModelIdentity::registerKeys();
    registerKeyName("overrides");
}

void QVModelEntityAsset::pack(QVMessagePackMap& map) const {
    QVModelIdentity::pack(map);
    std::vector<QVAttributeOverride> overrides;
    for (QVBaseAttribute* attribute : exposed_) {
        QVAttributeOverride description;
        description.name = attribute->name();
        description.className = attribute->className();
        description.hasVariance = attribute->hasVariance() == 1;
        description.hasEmpty = mayBeEmpty(attribute);
        overrides.push_back(std::move(description));
    }
    map.setObject("overrides", packOverrides(overrides, map.zone()));
}

msgpack::object QVModelEntityAsset::packOverrides(const std::vector<QVAttributeOverride>& overrides,
                                                  msgpack::zone& zone) {
    const std::vector<OverrideRecord> records(overrides.begin(), overrides.end());
    return msgpack::object(records, zone);
}

// Every description is read before any attribute is created, so a damaged list
// creates nothing. Only descriptions that can expose something are kept: a long
// list of empty ones costs no more than its bytes.
void QVModelEntityAsset::unpack(const QVMessagePackMap& map) {
    if (const msgpack::object* records = map.find("overrides")) {
        if (records->type != msgpack::type::ARRAY) throw msgpack::type_error();
        std::vector<OverrideRecord> descriptions;
        for (std::uint32_t i = 0; i < records->via.array.size; ++i) {
            OverrideRecord description;
            records->via.array.ptr[i].convert(description);  // anything but a map raises msgpack::type_error
            if (!description.name.empty() && !description.className.empty())
                descriptions.push_back(std::move(description));
        }
        for (const auto& description : descriptions) expose(description);
    }
    QVModelIdentity::unpack(map);
}

// A name the model has already (its own attributes, or an earlier record) and a class the
// attribute factory does not know expose nothing.
void QVModelEntityAsset::expose(const QVAttributeOverride& description) {
    if (hasAttribute(description.name)) return;
    QVBaseAttribute* attribute = createAttribute(description.className, description.name, this);
    if (!attribute) return;
    setMayBeEmpty(attribute, description.hasEmpty);
    attribute->setHasVariance(description.hasVariance ? 1 : 0);
    exposed_.push_back(attribute);
}
