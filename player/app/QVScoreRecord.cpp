/*
 * Keeps the process-wide table of score records keyed by world name, the empty name being the
 * global record, and converts it to and from saved text. serializeScores writes each record as its
 * name, a colon and the distance, points and coins counters, with records split by semicolons;
 * current values are never written. parseScores clears the table, rebuilds it from that text in
 * the old or current field layout, and puts back the current values held before the read unless
 * told to zero them.
 */
#include "app/QVScoreRecord.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "app/QVProgressText.h"
#include "app/QVRunningWorld.h"
#include "base/debugLog.h"

namespace {

// The saved name of the global record, whose name in the table is empty; readParts skips any
// record without a name, so the empty name could not be read back.
const char kGlobalName[] = "<qvp_score_global>";

// Reads counters field by field; a missing field reads as 0 (a flag as
// cleared) and fields beyond the record's are ignored.
class FieldReader {
public:
    // Holds a reference, so the field vector must outlive the reader.
    explicit FieldReader(const std::vector<std::string_view>& fields) : fields_(fields) {}

    template <class T>
    T number() {
        return readProgressNumber<T>(take());
    }

    bool flag() { return readProgressFlag(take()); }

    template <class T>
    QVScoreCounter<T> counter() {
        QVScoreCounter<T> counter;
        counter.best = number<T>();
        counter.total = number<T>();
        if (flag()) {
            T current = number<T>();
            T best = number<T>();
            T total = number<T>();
            counter.checkpoint = std::make_unique<QVScoreCounter<T>>(current, best, total);
        }
        return counter;
    }

private:
    std::string_view take() { return next_ < fields_.size() ? fields_[next_++] : std::string_view(); }

    const std::vector<std::string_view>& fields_;
    std::size_t next_ = 0;
};

// Writes the counter's best and total, then 0 without a checkpoint, or 1 followed by the
// checkpoint's current, best and total, in the order FieldReader::counter reads them back.
template <class T>
void writeCounter(std::ostringstream& out, const QVScoreCounter<T>& counter) {
    auto write = [&out](T value) {
        if constexpr (std::is_same_v<T, float>)
            out << formatProgressFloat(value);
        else
            out << value;
    };
    write(counter.best);
    out << ' ';
    write(counter.total);
    if (!counter.checkpoint) {
        out << " 0";
        return;
    }
    out << " 1 ";
    write(counter.checkpoint->current);
    out << ' ';
    write(counter.checkpoint->best);
    out << ' ';
    write(counter.checkpoint->total);
}

QVScoreRecord readCurrentLayout(const std::vector<std::string_view>& fields) {
    FieldReader reader(fields);
    QVScoreRecord record;
    record.distance = reader.counter<float>();
    record.points = reader.counter<std::int32_t>();
    record.coins = reader.counter<std::int32_t>();
    return record;
}

// The first layout: best and total of distance, points and coins, six numbers
// without checkpoint counters.
QVScoreRecord readOldLayout(const std::vector<std::string_view>& fields) {
    FieldReader reader(fields);
    QVScoreRecord record;
    record.distance.best = reader.number<float>();
    record.distance.total = reader.number<float>();
    record.points.best = reader.number<std::int32_t>();
    record.points.total = reader.number<std::int32_t>();
    record.coins.best = reader.number<std::int32_t>();
    record.coins.total = reader.number<std::int32_t>();
    return record;
}

// Puts back a current value held before the read and raises best and total to at least it; a read
// best of 10 with a held current of 14 becomes 14.
template <class T>
void keepCurrent(QVScoreCounter<T>& counter, T current) {
    counter.current = current;
    counter.best = std::max(counter.best, current);
    counter.total = std::max(counter.total, current);
}

// A text saved without a version is of the old layout, unless some record
// holds more fields than an old one can: then all of it is of the current one.
bool isOldLayout(const std::string& version, const std::vector<QVProgressPart>& parts) {
    // An old record holds exactly six fields, while one written by serializeScores holds at least
    // nine, three per counter, so a single part over six marks the whole text as current.
    constexpr std::size_t kOldLayoutFields = 6;
    return version.empty() && std::none_of(parts.begin(), parts.end(), [](const QVProgressPart& part) {
               return splitProgressFields(part.values).size() > kOldLayoutFields;
           });
}

void readParts(const std::vector<QVProgressPart>& parts, bool oldLayout, const QVScoreTable& previous) {
    QVScoreTable& table = scoreTable();
    for (const auto& part : parts) {
        std::vector<std::string_view> fields = splitProgressFields(part.values);
        if (part.name.empty() || fields.empty()) {
            debugLog("[QVScoreRecord] unreadable score record skipped: %s:%s", part.name.c_str(), part.values.c_str());
            continue;
        }
        // Only current-layout names are escaped; old-layout names are taken as they stand.
        std::string name = oldLayout ? part.name : unescapeName(part.name);
        if (name == kGlobalName) name.clear();
        // When a name repeats, the first record read wins and later ones are dropped.
        if (table.count(name)) continue;
        QVScoreRecord record = oldLayout ? readOldLayout(fields) : readCurrentLayout(fields);
        // previous is empty when zeroCurrent was set, so current values then start at 0.
        auto kept = previous.find(name);
        if (kept != previous.end()) {
            keepCurrent(record.distance, kept->second.distance.current);
            keepCurrent(record.points, kept->second.points.current);
            keepCurrent(record.coins, kept->second.coins.current);
        }
        table.emplace(name, std::move(record));
    }
}

}  // namespace

QVScoreTable& scoreTable() {
    static QVScoreTable table;
    return table;
}

namespace {

// Only current is copied; the checkpoint's best and total keep whatever they held.
template <class T>
void snapshotCounter(QVScoreCounter<T>& counter) {
    counter.checkpointCounter().current = counter.current;
}

template <class T>
void restoreCounter(QVScoreCounter<T>& counter) {
    counter.current = counter.checkpoint ? counter.checkpoint->current : T{};
}

}  // namespace

void QVScoreRecord::snapshot() {
    snapshotCounter(distance);
    snapshotCounter(points);
    snapshotCounter(coins);
}

void QVScoreRecord::restoreSnapshot() {
    restoreCounter(distance);
    restoreCounter(points);
    restoreCounter(coins);
}

QVScoreRecord& scoreRecord(const std::string& name) { return scoreTable()[name]; }

namespace {

// Current and total grow by the amount and best follows current: a counter at current 5, total 100
// and best 8 that is credited 4 ends at 9, 104 and 9.
void credit(QVCountCounter& counter, std::int32_t amount) {
    counter.current += amount;
    counter.total += amount;
    counter.best = std::max(counter.best, counter.current);
}

}  // namespace

void creditScore(QVScoreRecord& record, std::int32_t coins, std::int32_t points) {
    credit(record.coins, coins);
    credit(record.points, points);
}

// A scene name that is none maps to "", so the global record is used.
QVScoreRecord& currentScoreRecord() { return scoreRecord(QVRunningWorld::sceneName().value_or("")); }

float sumWorldDistance() {
    float sum = 0.0f;
    for (const auto& [name, record] : scoreTable())
        if (!name.empty()) sum += record.distance.current;
    return sum;
}

std::int32_t sumWorldPoints() {
    float sum = 0.0f;
    for (const auto& [name, record] : scoreTable())
        if (!name.empty()) sum += static_cast<float>(record.points.current);
    return static_cast<std::int32_t>(sum);
}

std::int32_t sumWorldCoins() {
    float sum = 0.0f;
    for (const auto& [name, record] : scoreTable())
        if (!name.empty()) sum += static_cast<float>(record.coins.current);
    return static_cast<std::int32_t>(sum);
}

void resetGlobalScores(bool distance, bool points, bool coins, bool alsoBestAndTotal) {
    for (auto& [name, record] : scoreTable()) {
        if (distance) QVScoreRecord::resetCounter(record.distance, alsoBestAndTotal);
        if (points) QVScoreRecord::resetCounter(record.points, alsoBestAndTotal);
        if (coins) QVScoreRecord::resetCounter(record.coins, alsoBestAndTotal);
    }
}

// Records come out in the unordered map's iteration order, so the order of records in the text is
// not fixed.
std::string serializeScores() {
    std::ostringstream out;
    bool first = true;
    for (const auto& [name, record] : scoreTable()) {
        if (!first) out << ';';
        first = false;
        out << (name.empty() ? std::string(kGlobalName) : escapeName(name)) << ':';
        writeCounter(out, record.distance);
        out << ' ';
        writeCounter(out, record.points);
        out << ' ';
        writeCounter(out, record.coins);
    }
    return out.str();
}

// The table is copied before clearing when current values are to be kept, since the read replaces
// every record and the text holds no current values.
void parseScores(const std::string& version, const std::string& text, bool zeroCurrent) {
    QVScoreTable previous;
    if (!zeroCurrent) previous = scoreTable();
    scoreTable().clear();
    std::vector<QVProgressPart> parts = splitProgressParts(text);
    readParts(parts, isOldLayout(version, parts), previous);
}
