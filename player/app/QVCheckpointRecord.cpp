#include "app/QVCheckpointRecord.h"

#include <optional>
#include <vector>

#include "app/QVProgressText.h"
#include "app/QVRunningWorld.h"
#include "base/debugLog.h"

namespace {

std::optional<QVCheckpointRecord> readRecord(const std::string& values) {
    std::vector<std::string_view> fields = splitProgressFields(values);
    if (fields.size() != 6) return std::nullopt;
    float numbers[5];
    for (int i = 0; i < 5; ++i) {
        std::optional<float> number = parseProgressFloat(fields[i]);
        if (!number) return std::nullopt;
        numbers[i] = *number;
    }
    std::optional<std::int32_t> objectId = parseProgressInt(fields[5]);
    if (!objectId) return std::nullopt;
    return QVCheckpointRecord{{numbers[0], numbers[1]}, {numbers[2], numbers[3]}, numbers[4], *objectId};
}

}  // namespace

QVCheckpointTable& checkpointTable() {
    static QVCheckpointTable table;
    return table;
}

QVCheckpointRecord& checkpointRecord(const std::string& worldName) { return checkpointTable()[worldName]; }

QVCheckpointRecord* currentCheckpointRecord() {
    std::string world = QVRunningWorld::worldName();
    if (world.empty()) return nullptr;
    return &checkpointRecord(world);
}

std::string serializeCheckpoints() {
    std::string text;
    for (const auto& [name, record] : checkpointTable()) {
        if (!text.empty()) text += ';';
        text += escapeName(name) + ':';
        for (float number : {record.position.x, record.position.y, record.secondPoint.x, record.secondPoint.y,
                             record.value})
            text += formatProgressFloat(number) + ' ';
        text += std::to_string(record.objectId);
    }
    return text;
}

void parseCheckpoints(const std::string& text) {
    QVCheckpointTable& table = checkpointTable();
    table.clear();
    for (const auto& part : splitProgressParts(text)) {
        if (part.name.empty()) continue;
        std::string name = unescapeName(part.name);
        if (table.count(name)) continue;
        std::optional<QVCheckpointRecord> record = readRecord(part.values);
        if (!record) {
            debugLog("[QVCheckpointRecord] damaged checkpoint record skipped: %s", part.name.c_str());
            continue;
        }
        table.emplace(name, *record);
    }
}
