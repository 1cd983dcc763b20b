#include "model/components/QVModelComponentScript.h"

#include <msgpack.hpp>

#include "model/QVAttributeFactory.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/components/QVAttributeCasts.h"

namespace {

// The record form of a descriptor: a map keyed by the field names. Reading takes the
// fields by key in any order and ignores other keys; a missing field keeps its start
// value; a value of another type raises msgpack::type_error (booleans only from
// booleans, the integer from an integer that fits, the floats from any number, strings
// from str or bin, each list item from an array of exactly two strings).
struct DescriptorRecord : QVScriptAttributeDescriptor {
    DescriptorRecord() = default;
    explicit DescriptorRecord(const QVScriptAttributeDescriptor& descriptor) : QVScriptAttributeDescriptor(descriptor) {}

    MSGPACK_DEFINE_MAP(name, className, connectionType, editable, overidden, essential, listItems, hasVariance,
                       hasEmpty, isSlider, sliderMin, sliderMax, stepSize, defaultValue, ticksEnabled)
};

}  // namespace

const char* const QVModelComponentScript::kDefaultScript =
    "function init(){\n\n}\n\n"
    "function start(){\n\n}\n\n"
    "function update(dt){\n\n}\n\n"
    "function signal(name, value, sender){\n\n}\n\n"
    "function requested(name, arg, sender){\n    return this;\n}\n";

QVModelComponentScript::QVModelComponentScript(const std::string& name) : QVModelIdentity(name), script_(kDefaultScript) {
    notifyChanged();
}

QVModelComponentScript::QVModelComponentScript(const QVModelComponentScript& source)
    : QVModelIdentity(source), script_(source.script_) {
    notifyChanged();
}

void QVModelComponentScript::setScript(const std::string& script) {
    if (&script != &script_) script_ = script;
    notifyChanged();
}

void QVModelComponentScript::registerKeys() const {
    QVModelIdentity::registerKeys();
    registerKeyName("attributes");
    registerKeyName("script");
}

void QVModelComponentScript::pack(QVMessagePackMap& map) const {
    QVModelIdentity::pack(map);
    map.setString("script", script_);
    std::vector<QVScriptAttributeDescriptor> descriptors;
    for (QVBaseAttribute* attribute : attributes()) {
        QVScriptAttributeDescriptor descriptor;
        descriptor.name = attribute->name();
        descriptor.className = attribute->className();
        descriptor.connectionType = attribute->connectionType();
        descriptor.hasVariance = attribute->hasVariance() == 1;
        descriptor.hasEmpty = mayBeEmpty(attribute);
        descriptors.push_back(std::move(descriptor));
    }
    packAttributeDescriptors(map, "attributes", descriptors);
}

void QVModelComponentScript::packAttributeDescriptors(QVMessagePackMap& map, std::string_view key,
                                                      const std::vector<QVScriptAttributeDescriptor>& descriptors) {
    const std::vector<DescriptorRecord> records(descriptors.begin(), descriptors.end());
    map.setObject(key, msgpack::object(records, map.zone()));
}

// Every descriptor is read before any attribute is created, so a damaged list creates nothing.
void QVModelComponentScript::unpack(const QVMessagePackMap& map) {
    map.getString("script", script_);
    if (const msgpack::object* declared = map.find("attributes")) {
        const auto descriptors = declared->as<std::vector<DescriptorRecord>>();
        for (const auto& descriptor : descriptors) createDeclaredAttribute(descriptor);
    }
    QVModelIdentity::unpack(map);
}

// "Name", "Self" and names declared twice keep the attribute that has the name already;
// a class the attribute factory does not know declares nothing.
void QVModelComponentScript::createDeclaredAttribute(const QVScriptAttributeDescriptor& descriptor) {
    if (hasAttribute(descriptor.name)) return;
    QVBaseAttribute* attribute = createAttribute(descriptor.className, descriptor.name, this);
    if (!attribute) return;
    setMayBeEmpty(attribute, descriptor.hasEmpty);
    attribute->setPortType(descriptor.connectionType, true);
    attribute->setOverridable(true);
    attribute->setHasVariance(descriptor.hasVariance ? 1 : 0);
}
