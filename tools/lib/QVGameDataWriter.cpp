/*
 * Turns the models gathered by add into a game's data entries and writes them with their media.
 * add walks each model's children and referenced models depth first, keeping each model once.
 * entries first has every model register its keys, numbers the key names into lines and installs
 * that table, since packing reads it; only then does it pack each model's attributes and
 * connections, grouped by class into numbered files after "Keys.pack". writeGame passes those
 * entries to the folder or archive writer and then writes the media for the same models.
 */
#include "QVGameDataWriter.h"

#include <algorithm>
#include <set>

#include <msgpack.hpp>

#include "QVDataArchiveWriter.h"
#include "QVDataFolderWriter.h"
#include "model/QVArchivePassword.h"
#include "model/QVAttributeString.h"
#include "model/QVKeyDictionary.h"
#include "model/QVKeyScrambler.h"
#include "model/QVMessagePackMap.h"
#include "model/QVModel.h"

namespace {

// Compared with each model's class name to find the general settings, whose "User ID" scrambles
// "Keys.pack".
constexpr const char* kGeneralSettingsClass = "QVModelGeneralSettings";

using Record = std::vector<std::uint8_t>;
using Pack = void (QVModel::*)(QVMessagePackMap&) const;

// A record of the model, or nothing when it holds no more than the model's id.
Record packRecord(const QVModel& model, Pack pack, std::size_t minimumEntries) {
    // The zone owns the objects the map builds, so it has to live until the map has been packed
    // into the buffer.
    msgpack::zone zone;
    QVMessagePackMap map(zone);
    (model.*pack)(map);
    // With a minimum of 0 every model gets a record, even an empty map; with 2, a map of fewer
    // than two entries yields no bytes at all.
    if (map.size() < minimumEntries) return {};
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, map.toObject(zone));
    return Record(buffer.data(), buffer.data() + buffer.size());
}

// Concatenates records first to first + count - 1; callers keep that range inside records.
std::vector<std::uint8_t> join(const std::vector<Record>& records, std::size_t first, std::size_t count) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = first; i < first + count; ++i) bytes.insert(bytes.end(), records[i].begin(), records[i].end());
    return bytes;
}

// The records of one class in files numbered from 0 without a gap, since the
// loader stops at the first number without a file.
void addRecordFiles(std::vector<QVDataEntry>& entries, const std::string& className, const char* kind,
                    const std::vector<Record>& records, std::size_t recordsPerFile,
                    const QVGameDataWriter::MethodChooser& methodFor) {
    // Forced to at least 1, so first always advances; with 5 records and 2 per file the files hold
    // records 0-1, 2-3 and 4 as "Class.0", "Class.1" and "Class.2", and a class with no records
    // gets no file.
    const std::size_t perFile = recordsPerFile == 0 ? std::max<std::size_t>(records.size(), 1) : recordsPerFile;
    for (std::size_t first = 0, n = 0; first < records.size(); first += perFile, ++n) {
        QVDataEntry entry;
        entry.name = className + "." + std::to_string(n) + kind;
        entry.bytes = join(records, first, std::min(perFile, records.size() - first));
        // The chooser sees the full entry name, so it can pick a method per file.
        entry.method = methodFor(entry.name);
        entries.push_back(std::move(entry));
    }
}

}  // namespace

// Depth first with a work list, so a chain of any length can be written.
void QVGameDataWriter::add(const std::shared_ptr<QVModel>& model) {
    // The work list is a stack, so entries are pushed in reverse to be popped in their own order.
    std::vector<std::shared_ptr<QVModel>> pending{model};
    while (!pending.empty()) {
        std::shared_ptr<QVModel> next = std::move(pending.back());
        pending.pop_back();
        // Null references are skipped, and the set of raw pointers stops a model met twice, or a
        // cycle, from being added again.
        if (!next || !added_.insert(next.get()).second) continue;
        models_.push_back(next);
        // Referenced models go under the children, so a model's children, each with everything
        // under it, come out before the models its attributes refer to.
        const std::vector<QVBaseAttribute*> attributes = next->attributes();
        for (auto attribute = attributes.rbegin(); attribute != attributes.rend(); ++attribute)
            pending.push_back((*attribute)->referencedModel());
        pending.insert(pending.end(), next->children().rbegin(), next->children().rend());
    }
}

std::vector<std::string> QVGameDataWriter::keyLines() const {
    // Keys have to be registered before their names are read back.
    for (const auto& model : models_) model->registerKeys();
    std::set<std::string> names = registeredKeyNames();

    std::vector<std::string> lines;
    std::vector<bool> taken;
    for (const QVFixedKey& fixed : fixedKeyIds()) {
        // A fixed id past the end grows both vectors, leaving empty, untaken lines before it.
        if (lines.size() <= fixed.id) {
            lines.resize(fixed.id + 1);
            taken.resize(fixed.id + 1);
        }
        lines[fixed.id] = std::string(fixed.name);
        taken[fixed.id] = true;
        // A fixed name is removed from the free names so it gets no second line.
        names.erase(std::string(fixed.name));
    }
    // Free names, in the set's sorted order, fill the gaps first: with fixed ids 0 and 2 and free
    // names "b", "d", "e", the lines are fixed 0, "b", fixed 2, "d", "e".
    auto next = names.begin();
    for (std::size_t line = 0; line < lines.size() && next != names.end(); ++line)
        if (!taken[line]) lines[line] = *next++;
    lines.insert(lines.end(), next, names.end());
    return lines;
}

std::vector<std::uint8_t> QVGameDataWriter::keysFile(const std::vector<std::string>& lines, const std::string& userId) {
    // Lines are joined by newlines with none after the last, so a line's number is its key id.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    const std::string scrambled = QVKeyScrambler::scramble(text, userId);
    return std::vector<std::uint8_t>(scrambled.begin(), scrambled.end());
}

std::vector<std::uint8_t> QVGameDataWriter::packAttributes(const std::vector<std::shared_ptr<QVModel>>& models) {
    std::vector<Record> records;
    // A minimum of 0 gives every model a record.
    for (const auto& model : models) records.push_back(packRecord(*model, &QVModel::pack, 0));
    return join(records, 0, records.size());
}

std::vector<std::uint8_t> QVGameDataWriter::packConnections(const std::vector<std::shared_ptr<QVModel>>& models) {
    std::vector<Record> records;
    // Models whose connections map has fewer than two entries add no bytes.
    for (const auto& model : models) records.push_back(packRecord(*model, &QVModel::packConnections, 2));
    return join(records, 0, records.size());
}

std::string QVGameDataWriter::userId() const {
    for (const auto& model : models_) {
        if (std::string(model->className()) != kGeneralSettingsClass) continue;
        // The first general settings model that has a "User ID" string attribute gives the id; a
        // settings model without one is passed over.
        if (const QVAttributeString* userId = model->attributeAsString("User ID")) return userId->value();
    }
    return std::string();
}

std::vector<QVDataEntry> QVGameDataWriter::entries(const MethodChooser& methodFor) const {
    const std::vector<std::string> lines = keyLines();
    QVKeyTable table;
    // Each key name maps to its line number, the id the player reads back from "Keys.pack".
    for (std::size_t line = 0; line < lines.size(); ++line) table.emplace(lines[line], static_cast<std::uint32_t>(line));
    // Installed before any packing, since the pack operations look keys up in this table.
    installKeyTable(table);

    // Classes in the order their first model was added.
    std::vector<std::string> classes;
    std::vector<std::vector<Record>> attributes;
    std::vector<std::vector<Record>> connections;
    for (const auto& model : models_) {
        const std::string className = model->className();
        auto found = std::find(classes.begin(), classes.end(), className);
        // For a new class this is classes.size() before the push, so it names the slot about to be
        // added.
        const std::size_t index = found - classes.begin();
        if (found == classes.end()) {
            classes.push_back(className);
            attributes.emplace_back();
            connections.emplace_back();
        }
        attributes[index].push_back(packRecord(*model, &QVModel::pack, 0));
        Record links = packRecord(*model, &QVModel::packConnections, 2);
        // Only models with links get a connections record, so a class can have attributes files
        // and no connections files.
        if (!links.empty()) connections[index].push_back(std::move(links));
    }

    std::vector<QVDataEntry> entries;
    // "Keys.pack" always comes first, whatever the models.
    entries.push_back({"Keys.pack", keysFile(lines, userId()), methodFor("Keys.pack")});
    for (std::size_t i = 0; i < classes.size(); ++i)
        addRecordFiles(entries, classes[i], ".attributes.pack", attributes[i], recordsPerFile_, methodFor);
    for (std::size_t i = 0; i < classes.size(); ++i)
        addRecordFiles(entries, classes[i], ".connections.pack", connections[i], recordsPerFile_, methodFor);
    return entries;
}

std::vector<QVDataEntry> QVGameDataWriter::entries(QVEntryMethod method) const {
    // Every entry gets the same method.
    return entries([method](const std::string&) { return method; });
}

void QVGameDataWriter::writeGame(const std::filesystem::path& gameFolder, QVGameStorage storage) const {
    // The archive encrypts every entry with AES-256, while the folder form stores entries
    // uncompressed.
    if (storage == QVGameStorage::Archive)
        writeArchive(gameFolder / "data" / "data.pkg", [](const std::string&) { return QVEntryMethod::Aes256; });
    else
        writeFolder(gameFolder / "data");
    // Media are written loose under the game folder in either storage form.
    media_.write(gameFolder, models_);
}

void QVGameDataWriter::writeFolder(const std::filesystem::path& dataFolder) const {
    QVDataFolderWriter::write(dataFolder, entries(QVEntryMethod::Stored));
}

void QVGameDataWriter::writeArchive(const std::filesystem::path& archivePath, const MethodChooser& methodFor) const {
    // The built-in password is kept scrambled and unscrambled only here, at write time.
    writeArchive(archivePath, methodFor, QVArchivePassword::unscramble(QVArchivePassword::scrambled()));
}

void QVGameDataWriter::writeArchive(const std::filesystem::path& archivePath, const MethodChooser& methodFor,
                                    const std::string& password) const {
    QVDataArchiveWriter::write(archivePath, entries(methodFor), password);
}
