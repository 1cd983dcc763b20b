#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QVBaseAttribute;
class QVMessagePackMap;
class QVModel;

// The navigation ports of a screen or a scene: for each model it can jump to, the output
// port that leads there. Stored in the attributes record under "navAttrs" as a map from
// model id to port name; the ports themselves are the owner's attributes, so their links
// travel in the connections record like every other port's.
class QVNavigationPorts {
public:
    static constexpr const char* kKey = "navAttrs";

    // Writes the map (model id to port name) of the ports the owner still has under "navAttrs".
    void pack(const QVModel& owner, QVMessagePackMap& map) const;

    // The stored pairs, in record order; none when the record lacks the key. A value that
    // is not a map of positive integers to strings raises msgpack::type_error.
    static std::vector<std::pair<std::uint32_t, std::string>> read(const QVMessagePackMap& map);

    // Binds the id to the owner's attribute of that name, first creating it as an output
    // port that takes a single connection when the owner has none. A repeated id keeps
    // the last port.
    void bind(QVModel& owner, std::uint32_t modelId, const std::string& portName);

    // The owner's port leading to the model, or null; a port the owner has since dropped
    // leads nowhere.
    QVBaseAttribute* portFor(const QVModel& owner, const QVModel* model) const;
    const std::unordered_map<std::uint32_t, QVBaseAttribute*>& entries() const { return ports_; }

private:
    std::unordered_map<std::uint32_t, QVBaseAttribute*> ports_;
};
