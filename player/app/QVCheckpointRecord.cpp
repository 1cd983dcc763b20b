/*
 * Keeps one checkpoint record per world name in a process-wide table and turns that table to and
 * from text. serializeCheckpoints writes each entry as the escaped name, ':', five floats each
 * followed by a space, and then the object id, with entries joined by ';'. parseCheckpoints
 * empties the table and reads this form back through the shared progress-text helpers.
 */
#include "app/QVCheckpointRecord.h"

#include <vector>

#include "app/QVProgressText.h"
#include "app/QVRunningWorld.h"
#include "base/debugLog.h"

namespace {

// Five floats and the object id; a missing field keeps a new record's value.
QVCheckpointRecord readRecord(const std::vector<std::string_view>& fields) {
    auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string_view(); };
    auto number = [&field](std::size_t i) { return readProgressNumber<float>(field(i)); };
    QVCheckpointRecord record{{number(0), number(1)}, {number(2), number(3)}, number(4)};
    // The id is read only when a sixth field exists; a record with five fields keeps the default
    // -1.
    if (fields.size() > 5) record.objectId = readProgressNumber<std::int32_t>(fields[5]);
    return record;
}

}  // namespace

QVCheckpointTable& checkpointTable() {
    static QVCheckpointTable table;
    return table;
}

// operator[] inserts a default record for a world not seen before, so this never fails.
QVCheckpointRecord& checkpointRecord(const std::string& worldName) { return checkpointTable()[worldName]; }

QVCheckpointRecord* currentCheckpointRecord() {
    std::string world = QVRunningWorld::worldName();
    // An empty world name means no world is running; returning null avoids creating an entry under
    // "".
    if (world.empty()) return nullptr;
    return &checkpointRecord(world);
}

std::string serializeCheckpoints() {
    std::string text;
    for (const auto& [name, record] : checkpointTable()) {
        // Entries come out in unordered_map order, so two runs over the same data may write them
        // in a different order.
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
        std::vector<std::string_view> fields = splitProgressFields(part.values);
        // A part with no name or no fields is logged and dropped, and the rest of the text is
        // still read.
        if (part.name.empty() || fields.empty()) {
            debugLog("[QVCheckpointRecord] unreadable checkpoint record skipped: %s:%s", part.name.c_str(),
                     part.values.c_str());
            continue;
        }
        std::string name = unescapeName(part.name);
        // When a name appears twice, the first record is kept and later ones are ignored.
        if (!table.count(name)) table.emplace(name, readRecord(fields));
    }
}
