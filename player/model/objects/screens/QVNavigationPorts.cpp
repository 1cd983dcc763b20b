/*
 * Keeps and persists the table from a target model's id to the owner's output port. pack writes
 * the ids and names of the ports the owner still holds, read returns the stored pairs, and bind
 * turns each pair back into a port, creating any port that is missing.
 */
#include "model/objects/screens/QVNavigationPorts.h"

#include <map>

#include <msgpack.hpp>

#include "model/QVAttribute.h"
#include "model/QVMessagePackMap.h"
#include "model/QVModel.h"

void QVNavigationPorts::pack(const QVModel& owner, QVMessagePackMap& map) const {
    msgpack::zone& zone = map.zone();
    // Ordered by id, so that the same model always writes the same bytes.
    std::map<std::uint32_t, std::string> names;
    for (const auto& [id, port] : ports_)
        if (owner.indexOfAttribute(port) >= 0) names.emplace(id, port->name());
    map.setObject(kKey, msgpack::object(names, zone));
}

std::vector<std::pair<std::uint32_t, std::string>> QVNavigationPorts::read(const QVMessagePackMap& map) {
    std::vector<std::pair<std::uint32_t, std::string>> pairs;
    const msgpack::object* stored = map.find(kKey);
    if (!stored) return pairs;
    // A missing key gives no pairs, but a key that is present with any type other than a map is a
    // format error.
    if (stored->type != msgpack::type::MAP) throw msgpack::type_error();
    for (std::uint32_t i = 0; i < stored->via.map.size; ++i) {
        const msgpack::object_kv& pair = stored->via.map.ptr[i];
        pairs.emplace_back(QVMessagePackMap::toUInt(pair.key), QVMessagePackMap::toString(pair.val));
    }
    return pairs;
}

void QVNavigationPorts::bind(QVModel& owner, std::uint32_t modelId, const std::string& portName) {
    QVBaseAttribute* port = owner.attribute(portName);
    if (!port) {
        port = new QVAttribute(portName, &owner);
        port->setPortType(QVBaseAttribute::kOutputPort, true);
        port->setMultipleConnections(false);
    }
    ports_[modelId] = port;
}

QVBaseAttribute* QVNavigationPorts::portFor(const QVModel& owner, const QVModel* model) const {
    if (!model) return nullptr;
    auto found = ports_.find(model->id());
    // The table is not pruned when the owner drops a port, so each lookup checks that the owner
    // still lists it.
    if (found == ports_.end() || owner.indexOfAttribute(found->second) < 0) return nullptr;
    return found->second;
}
