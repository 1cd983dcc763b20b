// Damaged and crafted games, written by the game-data writer and loaded to the
// end as the loading thread does: each loads the same models as the game that
// was written, or ends as failed with a line that says why. None crashes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <msgpack.hpp>
#include <sys/stat.h>

#include "ModelTestSupport.h"
#include "model/LoadingTestSupport.h"
#include "model/QVKeyDictionary.h"
#include "model/QVModelGeneralSettings.h"
#include "model/components/movement/QVModelComponentMove.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

using DamagedBytes = std::vector<std::uint8_t>;

// The two ways the written game is laid out on disk: Folder writes each entry as a loose file
// under data, while Archive writes every entry into the one archive data/data.pkg and switches the
// controller to archive mode.
enum class DataForm { Folder, Archive };

// The written game as the files stand, and what its models pack to: what a
// sound load must register again.
struct DamagedGameFiles {
    DataForm form;
    // The named files as they will be written, each with its bytes and its storage method; the
    // damage functions edit these before anything reaches disk.
    std::vector<QVDataEntry> entries;
    // Taken from the writer before any damage, so a damage that leaves a model out of the load on
    // purpose must also erase its id here, or the sound-load check will miss it.
    std::map<std::uint32_t, std::string> models;  // id -> class and both records
    // The key table's lines, kept so a damage can rebuild Keys.pack from edited lines with
    // QVGameDataWriter::keysFile.
    std::vector<std::string> keyLines;
    // The user id of the general settings, passed to keysFile so a rebuilt key table belongs to
    // this game unless a case passes another.
    std::string userId;
    // When set, the archive is written by writeWithRepeatedNames, so entries that share a name all
    // stay in it.
    bool repeatedNames = false;

    // Returns the first entry of that name. A name that is not held throws, so a case that names a
    // file the game does not write fails at once instead of damaging nothing.
    QVDataEntry& entry(const std::string& name) {
        auto found = std::find_if(entries.begin(), entries.end(), [&](const QVDataEntry& e) { return e.name == name; });
        if (found == entries.end()) throw std::invalid_argument("no entry " + name);
        return *found;
    }
    // Removes the first entry of that name.
    void erase(const std::string& name) { entries.erase(std::find_if(entries.begin(), entries.end(), [&](const QVDataEntry& e) { return e.name == name; })); }
};

// Joins the class name, the packed attributes and the packed connections with "|". Two models
// compare equal only when all three pack to the same bytes, and the leading class name lets
// repeatIdOf find a model by its class.
std::string packedModel(const std::shared_ptr<QVModel>& model) {
    const DamagedBytes attributes = QVGameDataWriter::packAttributes({model});
    const DamagedBytes connections = QVGameDataWriter::packConnections({model});
    return std::string(model->className()) + "|" + std::string(attributes.begin(), attributes.end()) + "|" +
           std::string(connections.begin(), connections.end());
}

// Decodes every record of a record file, lets `edit` change it in a zone of its
// own, and packs it again.
DamagedBytes rewriteRecords(const DamagedBytes& file, const std::function<void(msgpack::object&, msgpack::zone&)>& edit) {
    // Each decoded record is packed into this one buffer in the order it was read, so the file
    // keeps its record order.
    msgpack::sbuffer out;
    std::size_t offset = 0;
    while (offset < file.size()) {
        // unpack reads one value at offset and moves offset past it; damaged bytes throw here
        // instead of being packed again.
        msgpack::object_handle handle = msgpack::unpack(reinterpret_cast<const char*>(file.data()), file.size(), offset);
        msgpack::zone zone;
        // Deep-copies the record into this loop's zone, so edit can put values allocated in the
        // same zone into it; the record is packed before the zone is freed at the end of the
        // iteration.
        msgpack::object record(handle.get(), zone);
        edit(record, zone);
        msgpack::pack(out, record);
    }
    return DamagedBytes(out.data(), out.data() + out.size());
}

// Rewrites the named entry's bytes in place; an unknown name throws from entry.
void rewriteRecords(DamagedGameFiles& files, const std::string& name,
                    const std::function<void(msgpack::object&, msgpack::zone&)>& edit) {
    files.entry(name).bytes = rewriteRecords(files.entry(name).bytes, edit);
}

// The value under a key name in a decoded map; throws when there is none.
msgpack::object& damagedEntry(msgpack::object& map, const char* keyName) {
    // Records use integer keys, so the name is turned into its key id. Because the loop tests for
    // a map on every pass, a value that is not a map ends in the same throw as a missing key.
    const std::int64_t key = keyIdForReading(keyName);
    for (std::uint32_t i = 0; map.type == msgpack::type::MAP && i < map.via.map.size; ++i)
        if (map.via.map.ptr[i].key.type == msgpack::type::POSITIVE_INTEGER && std::int64_t(map.via.map.ptr[i].key.via.u64) == key)
            return map.via.map.ptr[i].val;
    throw std::invalid_argument(std::string("no entry ") + keyName);
}

// Builds an array of count zeros directly in zone memory, with no vector to copy. For example 2u
// << 20 gives 2097152 values, twice the 1048576 the loader takes.
msgpack::object zeros(std::uint32_t count, msgpack::zone& zone) {
    msgpack::object array;
    array.type = msgpack::type::ARRAY;
    array.via.array.size = count;
    array.via.array.ptr = static_cast<msgpack::object*>(zone.allocate_align(sizeof(msgpack::object) * count));
    for (std::uint32_t i = 0; i < count; ++i) array.via.array.ptr[i] = msgpack::object(0u);
    return array;
}

// Wraps the integer 0 in depth arrays of one element each, so depth 2 gives [[0]].
msgpack::object nestedArrays(int depth, msgpack::zone& zone) {
    msgpack::object nested(0u);
    for (int i = 0; i < depth; ++i) {
        // Each level's single element is allocated in the zone, so the whole nest stays valid
        // after return for as long as the zone lives.
        msgpack::object* item = static_cast<msgpack::object*>(zone.allocate_align(sizeof(msgpack::object)));
        *item = nested;
        nested.type = msgpack::type::ARRAY;
        nested.via.array.size = 1;
        nested.via.array.ptr = item;
    }
    return nested;
}

// --- The games ---

// The general settings, a start screen holding a label, and three port models
// each linked to the next, one record file per model.
QVGameDataWriter intactDamagedGame() {
    QVModelController* controller = QVModelController::shared();
    QVGameDataWriter writer(1);
    writer.add(controller->createModel("QVModelGeneralSettings"));
    auto start = controller->createModel("QVModelScreenStart");
    // The label is a child of the start screen, so the start screen's records list a child.
    start->appendChild(controller->createModel("QVModelObjectLabel"), true);
    writer.add(start);
    std::vector<std::shared_ptr<PortTestModel>> ports;
    for (int i = 0; i < 3; ++i) ports.push_back(PortTestModel::make("port " + std::to_string(i)));
    for (int i = 0; i < 3; ++i) ports[i]->label->setValue("label " + std::to_string(i), true);
    // Links port 0 to 1 and port 1 to 2, so port 0's connections record holds an "Out" link that
    // the link cases edit.
    for (int i = 0; i + 1 < 3; ++i) ports[i]->out->connect(ports[i + 1]->in, true);
    for (const auto& port : ports) writer.add(port);
    return writer;
}

// Models of the tests' plainest class below one another, or side by side below one.
QVGameDataWriter shapedGame(std::size_t count, bool chain) {
    // count is the number of TestModels, root included. With the general settings the game holds
    // count + 1 models, so 99 fills a ceiling of 100 exactly and 100 passes it by one.
    QVGameDataWriter writer;
    writer.add(QVModelController::shared()->createModel("QVModelGeneralSettings"));
    auto root = TestModel::make("");
    auto parent = root;
    for (std::size_t i = 1; i < count; ++i) {
        auto model = TestModel::make("");
        parent->appendChild(model, true);
        // With chain, each new model becomes the parent of the next, giving a line count deep;
        // without it, all hang from the root.
        if (chain) parent = model;
    }
    writer.add(root);
    return writer;
}

// Three port models in one file, the first holding the largest id.
// Its first port model's records carry the id that stands for none.
QVGameDataWriter noIdMarkGame() {
    QVGameDataWriter writer;
    writer.add(QVModelController::shared()->createModel("QVModelGeneralSettings"));
    for (int i = 0; i < 3; ++i) {
        auto port = PortTestModel::make("port");
        // This model's id is kNoId, so the loader skips its record; the case that uses this game
        // erases kNoId from the expected models.
        if (i == 0) port->setId(QVModel::kNoId);
        writer.add(port);
    }
    return writer;
}

// The general settings and move components, each of which makes a placeholder
// shape for itself under a fresh id when it is made.
QVGameDataWriter moveGame(std::size_t count) {
    QVModelController* controller = QVModelController::shared();
    QVGameDataWriter writer;
    writer.add(controller->createModel("QVModelGeneralSettings"));
    // Each move makes a shape model of its own, so the game holds more models than count + 1.
    for (std::size_t i = 0; i < count; ++i) writer.add(controller->createModel(QVModelComponentMove::kClassName));
    return writer;
}

struct DamagedGameCase {
    const char* name;
    // The layouts the case is loaded in, one full load each.
    std::vector<DataForm> forms;
    // Edits the files after they are taken from the writer and before they are written.
    void (*damage)(DamagedGameFiles& files);
    const char* line;       // the line of a failed load; null: the game loads whole
    const char* loggedToo;  // a line logged as well, or null
    // Builds the game to write; most cases use the intact game.
    QVGameDataWriter (*game)() = intactDamagedGame;
    // Runs after write, for damage that cannot be expressed as entry bytes, such as a pipe in
    // place of a file.
    void (*spoilWritten)() = nullptr;  // damage done to the written files
    // Set on the controller only for this case's load and restored right after it.
    std::size_t modelCeiling = QVModelController::kMaxModels;
};

// Keeps the lines up to the last fixed name's and a part of the others: a
// table cut short whose fixed names still stand, as a large game's would.
void cutKeyTable(DamagedGameFiles& f, std::size_t part) {
    // The first 51 lines are always kept. With 251 lines and part 4, the table keeps 51 + 200 / 4
    // = 101 lines. It is rebuilt with the game's own user id, so only the cut differs.
    const std::size_t fixedLines = 51;
    f.keyLines.resize(fixedLines + (f.keyLines.size() - fixedLines) / part);
    f.entry("Keys.pack").bytes = QVGameDataWriter::keysFile(f.keyLines, f.userId);
}

// Named in test output by its name, not its bytes.
void PrintTo(const DamagedGameCase& c, std::ostream* out) { *out << c.name; }

const std::vector<DataForm> kBothForms = {DataForm::Folder, DataForm::Archive};

// A record of the port class holding that id and that class name, packed.
DamagedBytes recordOf(std::uint32_t id, const char* className) {
    // Holds only an id and a class name, keyed by their key ids as a written record is.
    msgpack::sbuffer record;
    msgpack::packer<msgpack::sbuffer> packer(record);
    packer.pack_map(2);
    packer.pack(std::uint32_t(keyIdForReading("id")));
    packer.pack(id);
    packer.pack(std::uint32_t(keyIdForReading("Class Name")));
    packer.pack(std::string(className));
    return DamagedBytes(record.data(), record.data() + record.size());
}

// A record file is a run of records one after another, so bytes appended after the last record are
// read as further records.
void append(DamagedGameFiles& f, const std::string& name, const DamagedBytes& bytes) {
    DamagedBytes& file = f.entry(name).bytes;
    file.insert(file.end(), bytes.begin(), bytes.end());
}

// Appends to a port model's file a copy of its record under the id of the model of that class.
void repeatIdOf(DamagedGameFiles& f, const std::string& className) {
    // If several models share the class, the one with the largest id wins, because the map is
    // walked in id order.
    std::uint32_t id = 0;
    for (const auto& [modelId, packed] : f.models)
        if (packed.starts_with(className + "|")) id = modelId;
    // Appends a copy of every record of this file, with its id replaced. The file then holds its
    // own record plus one claiming the other model's id.
    append(f, "PortTestModel.1.attributes.pack",
           rewriteRecords(f.entry("PortTestModel.1.attributes.pack").bytes,
                          [id](msgpack::object& record, msgpack::zone&) { damagedEntry(record, "id") = msgpack::object(id); }));
}

// Every record of a chain that lists children lists the chain's first model too.
void closeCycles(DamagedGameFiles& f) {
    // The first record decoded is the chain's root, and its id is taken as the id to add; 0 serves
    // as "not yet seen".
    std::uint32_t first = 0;
    rewriteRecords(f, "TestModel.0.connections.pack", [&first](msgpack::object& record, msgpack::zone& zone) {
        if (first == 0) first = damagedEntry(record, "id").as<std::uint32_t>();
        msgpack::object& children = damagedEntry(record, "children");
        std::vector<std::uint32_t> ids = children.as<std::vector<std::uint32_t>>();
        // The root is appended to every children list, the root's own list included, so each
        // parent lists its own ancestor.
        ids.push_back(first);
        children = msgpack::object(ids, zone);
    });
}

// Gives the move components ids that chain them: the first takes an id above
// every other, so that the second is made under ids counted on from it, and
// each later one takes the id of the shape its predecessor was made with, which
// it replaces. The written shapes are dropped: their records would be models of
// their own.
void chainThroughPlaceholders(DamagedGameFiles& f) {
    // The shapes are recreated when the moves are loaded, so written shape files would add models
    // of their own.
    std::erase_if(f.entries, [](const QVDataEntry& e) { return e.name.starts_with("QVModelPolygon."); });
    QVModelController* controller = QVModelController::shared();
    // The probe measures, in the live controller, how many ids one move uses and how far past the
    // counter its shape's id lands. write resets the controller afterwards, so this does not
    // change the load.
    const std::uint32_t before = controller->modelIdCounter();
    const auto probe = modelCast<QVModelComponentMove>(controller->createModel(QVModelComponentMove::kClassName));
    const std::uint32_t idsPerMove = controller->modelIdCounter() - before;
    const std::uint32_t shapeAt = probe->collisionShape()->id() - before;
    const std::uint32_t first = 3000000000u;
    std::uint32_t made = 0;  // moves made after the first
    // Record 0 takes 3000000000 and record 1 takes 2999999999. Record k from 2 on takes 3000000000
    // + (k − 2) × idsPerMove + shapeAt. For example, with idsPerMove 2 and shapeAt 1, record 2
    // takes 3000000001 and record 3 takes 3000000003.
    rewriteRecords(f, "QVModelComponentMove.0.attributes.pack", [&](msgpack::object& record, msgpack::zone&) {
        std::uint32_t id = first;
        if (made == 1) id = first - 1;
        if (made > 1) id = first + (made - 2) * idsPerMove + shapeAt;
        damagedEntry(record, "id") = msgpack::object(id);
        ++made;
    });
}

// Swaps a link's key for an id the key table does not hold.
void hideLinkKey(DamagedGameFiles& f, const char* keyName) {
    // Only port 0's "Out" links are touched.
    rewriteRecords(f, "PortTestModel.0.connections.pack", [keyName](msgpack::object& record, msgpack::zone&) {
        msgpack::object& links = damagedEntry(record, "Out");
        const std::uint64_t key = std::uint64_t(keyIdForReading(keyName));
        // The key id 60000 is the one the expected line reports as missing from the key table.
        for (std::uint32_t i = 0; i < links.via.map.size; ++i)
            if (links.via.map.ptr[i].key.via.u64 == key) links.via.map.ptr[i].key = msgpack::object(60000u);
    });
}

// Puts something that is no regular file where a record file was written.
void replaceWrittenFile(const char* name, const std::function<void(const std::filesystem::path&)>& put) {
    // Runs after write, on the loose file in data. The written file is removed first so put can
    // create its replacement at the same path.
    const std::filesystem::path path = std::filesystem::path("data") / name;
    std::filesystem::remove(path);
    put(path);
}
// The failure line expected whenever the key table cannot be read, whether it is missing, empty,
// foreign, moved or damaged.
constexpr const char* kNoKeys = "load data - fail: the start-up reads failed: Failed to load keys";
// Only the start of the line; the cases match it against the unknown key id or the file that
// follows.
constexpr const char* kKeysCutShort = "record keys use ids the key table does not hold, the first ";

// For cases whose damage lies in the game they write or in spoilWritten.
void damageNothing(DamagedGameFiles&) {}

// A value that is no record, put before the first record of a record file.
template <std::uint8_t... strayBytes>
void putBeforeTheFirstRecord(DamagedGameFiles& f) {
    // With MessagePack's encodings, 0xC0 is nil, 0x07 is the integer 7 and 0xA0 is an empty
    // string, so the stray value sits at byte 0 of the file.
    DamagedBytes& bytes = f.entry("PortTestModel.1.attributes.pack").bytes;
    bytes.insert(bytes.begin(), {strayBytes...});
}

// Each row names its case, the forms it runs in, its damage, the failure line or null for a whole
// load, and an extra logged line. Some rows also give a game, a spoiler and a ceiling.
// kToldFailures looks rows up by name, so renaming a row means renaming it there too.
const DamagedGameCase kDamagedGames[] = {
    {"the intact game", kBothForms, damageNothing, nullptr, nullptr},
    {"no key table", kBothForms, [](DamagedGameFiles& f) { f.erase("Keys.pack"); }, kNoKeys, "Failed to load keys"},
    {"an empty key table", kBothForms, [](DamagedGameFiles& f) { f.entry("Keys.pack").bytes.clear(); }, kNoKeys,
     nullptr},
    {"the key table of another game", kBothForms,
     [](DamagedGameFiles& f) { f.entry("Keys.pack").bytes = QVGameDataWriter::keysFile(f.keyLines, "another user"); },
     kNoKeys, "Keys.pack: the fixed key names are not on their lines"},
    {"a key table whose lines moved", kBothForms,
     [](DamagedGameFiles& f) {
         // One extra line at the top moves every name down one line, so the fixed names no longer
         // stand where the reader expects them.
         f.keyLines.insert(f.keyLines.begin(), "an extra first line");
         f.entry("Keys.pack").bytes = QVGameDataWriter::keysFile(f.keyLines, f.userId);
     },
     kNoKeys, "Keys.pack: the fixed key names are not on their lines"},
    {"a key table cut to a quarter past its fixed names", kBothForms, [](DamagedGameFiles& f) { cutKeyTable(f, 4); },
     kKeysCutShort, "QVModelGeneralSettings.0.attributes.pack: "},
    {"a key table cut to a half past its fixed names", kBothForms, [](DamagedGameFiles& f) { cutKeyTable(f, 2); },
     kKeysCutShort, "QVModelGeneralSettings.0.attributes.pack: "},
    {"a key table with 32 bytes flipped", kBothForms,
     [](DamagedGameFiles& f) {
         // Byte i is flipped at size/2 + i × size/64, which stays below size for i up to 31. For a
         // 6400-byte table that means bytes 3200, 3300 and so on up to 6300.
         DamagedBytes& bytes = f.entry("Keys.pack").bytes;
         // Spread over the later half, clear of the fixed names' lines.
         for (std::size_t i = 0; i < 32; ++i) bytes[bytes.size() / 2 + i * bytes.size() / 64] ^= 0xFF;
     },
     kNoKeys, "the table is damaged"},
    {"a key table of more names than a table may hold", kBothForms,
     [](DamagedGameFiles& f) {
         // Adds names until the table holds kMaxKeyNames + 1 lines, one more than the table may
         // hold.
         for (std::size_t n = f.keyLines.size(); n <= kMaxKeyNames; ++n) f.keyLines.push_back("name " + std::to_string(n));
         f.entry("Keys.pack").bytes = QVGameDataWriter::keysFile(f.keyLines, f.userId);
     },
     "Keys.pack: the key table holds more than 100000 names", nullptr},
    {"no general settings", kBothForms, [](DamagedGameFiles& f) { f.erase("QVModelGeneralSettings.0.attributes.pack"); },
     "QVModelGeneralSettings.0.attributes.pack: the game has no general settings record", nullptr},
    {"an empty general settings file", kBothForms,
     [](DamagedGameFiles& f) { f.entry("QVModelGeneralSettings.0.attributes.pack").bytes.clear(); },
     "QVModelGeneralSettings.0.attributes.pack: the file is empty: it holds no record", nullptr},
    {"an empty record file", kBothForms,
     [](DamagedGameFiles& f) { f.entries.push_back({"PortTestModel.3.attributes.pack", {}, QVEntryMethod::Aes256}); },
     "PortTestModel.3.attributes.pack: the file is empty: it holds no record", nullptr},
    {"a record file cut inside its first record", kBothForms,
     [](DamagedGameFiles& f) { f.entry("PortTestModel.1.attributes.pack").bytes.resize(5); },
     "PortTestModel.1.attributes.pack: insufficient bytes", nullptr},
    {"a nil before a record file's first record", kBothForms, putBeforeTheFirstRecord<0xC0>,
     "PortTestModel.1.attributes.pack: MessagePack type error: the value at byte 0 is a nil, not a record", nullptr},
    {"an integer before a record file's first record", kBothForms, putBeforeTheFirstRecord<0x07>,
     "PortTestModel.1.attributes.pack: MessagePack type error: the value at byte 0 is an integer, not a record",
     nullptr},
    {"a string before a record file's first record", kBothForms, putBeforeTheFirstRecord<0xA0>,
     "PortTestModel.1.attributes.pack: MessagePack type error: the value at byte 0 is a string, not a record",
     nullptr},
    {"records without an id", kBothForms,
     [](DamagedGameFiles& f) {
         // Two records holding only a class name. The case expects the game to load whole and
         // these records to be skipped with a logged count.
         msgpack::sbuffer extra;
         msgpack::packer<msgpack::sbuffer> packer(extra);
         for (int i = 0; i < 2; ++i) {
             packer.pack_map(1);
             packer.pack(std::uint32_t(keyIdForReading("Class Name")));
             packer.pack(std::string("PortTestModel"));
         }
         DamagedBytes& bytes = f.entry("PortTestModel.1.attributes.pack").bytes;
         bytes.insert(bytes.end(), extra.data(), extra.data() + extra.size());
     },
     nullptr, "PortTestModel.1.attributes.pack: 2 records without an id"},
    {"an attribute of the wrong type", kBothForms,
     [](DamagedGameFiles& f) {
         rewriteRecords(f, "PortTestModel.1.attributes.pack", [](msgpack::object& record, msgpack::zone&) {
             // The label's value becomes the integer 7, where the label's value was written as a
             // string, so the loader's type error names "Label".
             damagedEntry(damagedEntry(record, "Label"), "value") = msgpack::object(7u);
         });
     },
     "PortTestModel.1.attributes.pack: MessagePack type error in \"Label\"", nullptr},
    {"the id of a model that is gone beyond the names", kBothForms,
     [](DamagedGameFiles& f) {
         // Port 0's "Out" link gets a second model, 12345, which no model holds. The case expects
         // the game to load whole with no line.
         rewriteRecords(f, "PortTestModel.0.connections.pack", [](msgpack::object& record, msgpack::zone& zone) {
             msgpack::object& ids = damagedEntry(damagedEntry(record, "Out"), "connectedModels");
             ids = msgpack::object(std::vector<std::uint32_t>{ids.via.array.ptr[0].as<std::uint32_t>(), 12345}, zone);
         });
     },
     nullptr, nullptr},
    {"the id of a model that is there beyond the names", kBothForms,
     [](DamagedGameFiles& f) {
         // The linked model is listed twice. The model exists, but the list now holds more models
         // than attribute names, and the case expects the load to fail saying so.
         rewriteRecords(f, "PortTestModel.0.connections.pack", [](msgpack::object& record, msgpack::zone& zone) {
             msgpack::object& ids = damagedEntry(damagedEntry(record, "Out"), "connectedModels");
             const std::uint32_t linked = ids.via.array.ptr[0].as<std::uint32_t>();
             ids = msgpack::object(std::vector<std::uint32_t>{linked, linked}, zone);
         });
     },
     "PortTestModel.0.connections.pack: MessagePack type error in \"Out\": connected model ",
     "has no attribute name (2 connected models for 1 attribute names)"},
    {"an array of two million values", kBothForms,
     [](DamagedGameFiles& f) {
         rewriteRecords(f, "PortTestModel.2.attributes.pack", [](msgpack::object& record, msgpack::zone& zone) {
             // 2u << 20 is 2097152 values, twice the limit named in the expected line.
             damagedEntry(damagedEntry(record, "Label"), "value") = zeros(2u << 20, zone);
         });
     },
     "PortTestModel.2.attributes.pack: a record holds more than 1048576 values", nullptr},
    {"a record nested too deep", kBothForms,
     [](DamagedGameFiles& f) {
         rewriteRecords(f, "PortTestModel.2.attributes.pack", [](msgpack::object& record, msgpack::zone& zone) {
             // 100 levels of arrays, deeper than the 64 the expected line names.
             damagedEntry(damagedEntry(record, "Label"), "value") = nestedArrays(100, zone);
         });
     },
     "PortTestModel.2.attributes.pack: a record nests deeper than 64 levels", nullptr},
    {"a record file that is a folder", {DataForm::Folder},
     [](DamagedGameFiles& f) {
         f.erase("PortTestModel.1.attributes.pack");
         // A name ending in "/", which the expected line shows is written as a folder in place of
         // the file.
         f.entries.push_back({"PortTestModel.1.attributes.pack/", {}});
     },
     "data/PortTestModel.1.attributes.pack: a folder, not a file", nullptr},
    {"a name held twice", {DataForm::Archive},
     [](DamagedGameFiles& f) {
         // Both extra entries repeat names already held. 0xC1 is a byte MessagePack never uses,
         // and the case expects the game to load whole, so the first entry of each name is the one
         // read.
         f.repeatedNames = true;
         f.entries.push_back({"PortTestModel.1.attributes.pack", {0xC1, 0xC1}, QVEntryMethod::Aes256});
         f.entries.push_back({"QVModelGeneralSettings.0.attributes.pack", {}, QVEntryMethod::Deflated});
     },
     nullptr, "holds more than one PortTestModel.1.attributes.pack; the first is read"},
    {"an archive libzip refuses", {DataForm::Archive}, damageNothing,
     "load data - fail: data/data.pkg: Unable to open the archive: Not a zip archive", "Failed to load keys",
     intactDamagedGame,
     [] { TempDir::writeFile("data/data.pkg", DamagedBytes(1000, 'x')); }},
    {"an archive without entries", {DataForm::Archive}, damageNothing, kNoKeys, "Failed to load keys",
     intactDamagedGame,
     [] {
         // An end-of-central-directory record with the zip signature and every count and offset
         // zero: an archive with no entries, and so no key table.
         DamagedBytes endRecord(22, 0);
         endRecord[0] = 0x50, endRecord[1] = 0x4B, endRecord[2] = 0x05, endRecord[3] = 0x06;
         TempDir::writeFile("data/data.pkg", endRecord);
     }},
    {"no data folder", {DataForm::Folder}, damageNothing, kNoKeys, "Failed to load keys", intactDamagedGame,
     [] { std::filesystem::remove_all("data"); }},
    {"a chain of as many models as the player accepts", kBothForms, damageNothing, nullptr, nullptr,
     [] { return shapedGame(99, true); }, nullptr, 100},
    {"a chain of records each taking the id of the previous one's placeholder", kBothForms, chainThroughPlaceholders,
     "QVModelComponentMove.0.attributes.pack: the game holds more than this player accepts: 100 models",
     "and a QVModelComponentMove both hold the id ", [] { return moveGame(150); }, nullptr, 100},
    {"one model more than the player accepts", kBothForms, damageNothing,
     "TestModel.0.attributes.pack: the game holds more than this player accepts: 100 models", nullptr,
     [] { return shapedGame(100, false); }, nullptr, 100},
    {"a record of a class this player does not know", kBothForms,
     [](DamagedGameFiles& f) { append(f, "PortTestModel.1.attributes.pack", recordOf(777777, "QVModelFromLater")); },
     nullptr,
     "PortTestModel.1.attributes.pack: 1 record of a class this player does not know, the first "
     "\"QVModelFromLater\" (id 777777)"},
    {"a record file of a class this player does not know", {DataForm::Folder},
     [](DamagedGameFiles& f) {
         // A whole file named for the unknown class. The loader logs it and the game still loads
         // whole.
         f.entries.push_back({"QVModelFromLater.0.attributes.pack", recordOf(777777, "QVModelFromLater")});
     },
     nullptr, "data/QVModelFromLater.0.attributes.pack: this player knows no class QVModelFromLater"},
    {"a record holding the id of the general settings", kBothForms,
     [](DamagedGameFiles& f) { repeatIdOf(f, "QVModelGeneralSettings"); },
     "PortTestModel.1.attributes.pack: the QVModelGeneralSettings \"", "\" and a PortTestModel both hold the id "},
    {"a record holding the id of the start screen", kBothForms,
     [](DamagedGameFiles& f) { repeatIdOf(f, "QVModelScreenStart"); }, "both hold the id ", "QVModelScreenStart"},
    {"a cycle of children", kBothForms, closeCycles, nullptr, "as a child; the link is dropped",
     [] { return shapedGame(4, true); }},
    {"an unknown key among an attribute's links", kBothForms,
     [](DamagedGameFiles& f) { hideLinkKey(f, "connectedModels"); },
     "PortTestModel.0.connections.pack: 1 record keys use ids the key table does not hold, the first 60000", nullptr},
    {"an unknown key for an attribute's linked ports", kBothForms,
     [](DamagedGameFiles& f) { hideLinkKey(f, "connectedAttributes"); },
     "PortTestModel.0.connections.pack: 1 record keys use ids the key table does not hold, the first 60000", nullptr},
    {"a class's file 0 missing while later ones are there", {DataForm::Folder},
     [](DamagedGameFiles& f) { f.erase("PortTestModel.0.connections.pack"); },
     "data/PortTestModel.0.connections.pack: the file is missing, though PortTestModel.1.connections.pack is there",
     nullptr},
    {"a gap in a class's numbered files", {DataForm::Folder},
     [](DamagedGameFiles& f) { f.erase("PortTestModel.1.attributes.pack"); },
     "data/PortTestModel.1.attributes.pack: the file is missing, though PortTestModel.2.attributes.pack is there",
     nullptr},
    {"a pipe in place of a record file", {DataForm::Folder}, damageNothing,
     "data/PortTestModel.1.attributes.pack: not a regular file", nullptr, intactDamagedGame,
     [] {
         // mkfifo makes a named pipe. The assertion returns only from this lambda, so a failure is
         // reported before the load is run.
         replaceWrittenFile("PortTestModel.1.attributes.pack",
                            [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); });
     }},
    {"a link to a device in place of a record file", {DataForm::Folder}, damageNothing,
     "data/PortTestModel.1.attributes.pack: not a regular file", nullptr, intactDamagedGame,
     [] {
         // A symlink to a device, which the loader must refuse as not a regular file.
         replaceWrittenFile("PortTestModel.1.attributes.pack",
                            [](const std::filesystem::path& path) { std::filesystem::create_symlink("/dev/null", path); });
     }},
    {"a start-up file that is a pipe", {DataForm::Folder}, damageNothing,
     "data/QVModelScreenStart.0.attributes.pack: not a regular file", nullptr, intactDamagedGame,
     [] {
         replaceWrittenFile("QVModelScreenStart.0.attributes.pack",
                            [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); });
     }},
    {"a chain of models linked from its end", kBothForms,
     [](DamagedGameFiles& f) {
         // The 100000-deep chain's connection records are put in reverse order, so the deepest
         // record comes first and each parent's record comes after its child's.
         DamagedBytes& bytes = f.entry("TestModel.0.connections.pack").bytes;
         std::vector<DamagedBytes> records;
         std::size_t offset = 0;
         while (offset < bytes.size()) {
             const std::size_t start = offset;
             // unpack moves offset past one record, so bytes from start to offset are that record
             // exactly as written.
             msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size(), offset);
             records.emplace_back(bytes.begin() + start, bytes.begin() + offset);
         }
         bytes.clear();
         for (auto record = records.rbegin(); record != records.rend(); ++record)
             bytes.insert(bytes.end(), record->begin(), record->end());
     },
     nullptr, nullptr, [] { return shapedGame(100000, true); }},
    {"a parent of two hundred thousand models", kBothForms, damageNothing, nullptr, nullptr,
     [] { return shapedGame(200000, false); }},
    {"a record whose id is the mark of none", kBothForms, [](DamagedGameFiles& f) { f.models.erase(QVModel::kNoId); },
     nullptr, "PortTestModel.0.attributes.pack: 1 record without an id", noIdMarkGame},
    {"a last id of the largest id", kBothForms,
     [](DamagedGameFiles& f) {
         // Last ID becomes the largest uint32, so no id is left for the next model. The start
         // screen, whose file the expected line names, is where the load fails.
         rewriteRecords(f, "QVModelGeneralSettings.0.attributes.pack", [](msgpack::object& record, msgpack::zone&) {
             damagedEntry(damagedEntry(record, "Last ID"), "value") = msgpack::object(4294967295u);
         });
     },
     "QVModelScreenStart.0.attributes.pack: no model id is left", "every model id up to 4294967295 is taken"},
    {"a last id of -1", kBothForms,
     [](DamagedGameFiles& f) {
         rewriteRecords(f, "QVModelGeneralSettings.0.attributes.pack", [](msgpack::object& record, msgpack::zone&) {
             // A negative integer in a field whose range the expected line gives as 0 to
             // 4294967295.
             damagedEntry(damagedEntry(record, "Last ID"), "value") = msgpack::object(-1);
         });
     },
     "QVModelGeneralSettings.0.attributes.pack: MessagePack type error in \"Last ID\": -1 is out of the range 0 to "
     "4294967295",
     nullptr},
};

// Shared by the table-driven, told-failure and flipped-byte tests.
class DamagedGameTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // Without this factory, TestModel records would be of a class the player does not know.
        controller->registerClass("TestModel", [] { return TestModel::make(""); });
    }

    // The members are filled in declaration order: the form, the AES-256 entries, an empty model
    // map, the key lines and an empty user id. The loop then fills the map and the user id.
    static DamagedGameFiles filesOf(const QVGameDataWriter& writer, DataForm form) {
        DamagedGameFiles files{form, writer.entries(QVEntryMethod::Aes256), {}, writer.keyLines(), {}};
        for (const auto& model : writer.models()) {
            files.models[model->id()] = packedModel(model);
            if (auto settings = modelCast<QVModelGeneralSettings>(model)) files.userId = settings->userId();
        }
        return files;
    }

    void write(const DamagedGameFiles& files) {
        // Resetting the controller first means each write starts a load from an empty controller.
        // The data folder is removed so nothing from the previous case is read.
        resetController();
        std::filesystem::remove_all("data");
        if (files.form == DataForm::Folder) {
            QVDataFolderWriter::write("data", files.entries);
        } else if (files.repeatedNames) {
            QVDataArchiveWriter::writeWithRepeatedNames("data/data.pkg", files.entries,
                                                        QVArchivePassword::unscramble(password()));
        } else {
            QVDataArchiveWriter::write("data/data.pkg", files.entries);
        }
        controller->setArchiveMode(files.form == DataForm::Archive);
    }

    // "" when every written model is registered again as it was written, else
    // what differs.
    std::string differences(const DamagedGameFiles& files) {
        std::string found;
        if (controller->modelCount() != files.models.size())
            found += std::to_string(controller->modelCount()) + " models for " + std::to_string(files.models.size()) + "; ";
        for (const auto& [id, packed] : files.models) {
            auto model = controller->getModelById(id);
            if (!model)
                found += "no model " + std::to_string(id) + "; ";
            else if (packedModel(model) != packed)
                found += "model " + std::to_string(id) + " differs; ";
            // Once the text passes 300 characters, the remaining models are not checked.
            if (found.size() > 300) break;
        }
        return found;
    }

    // Matches part anywhere within a line, so a case can name just the telling part of a longer
    // line.
    static bool hasLine(const LogCapture& log, const std::string& part) {
        for (const auto& line : log.lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Entries is every byte before the central directory. CentralDirectory runs from the
    // directory's start to the end of the file, end record included.
    enum class ArchivePart { Entries, CentralDirectory };

    // Flips one byte of a part of the written archive at every step-th place in
    // turn and loads it: what each load ended with when it was neither the
    // written game nor a failure said aloud, by the place of its byte.
    std::vector<std::string> silentLoadsWithAByteFlipped(QVEntryMethod method, ArchivePart part, std::size_t step) {
        // The intact game is written once with every entry using the given method, and each
        // flipped copy is compared with what that game packs to.
        DamagedGameFiles files = filesOf(intactDamagedGame(), DataForm::Archive);
        for (QVDataEntry& entry : files.entries) entry.method = method;
        write(files);
        const DamagedBytes intact = TempDir::readFile("data/data.pkg");
        // The end record, without a comment, gives where the directory starts.
        const std::size_t end = intact.size() - 22;
        // Bytes 16 to 19 of the end record hold, little-endian, where the central directory
        // starts. This holds only because the archive has no comment, which keeps the end record
        // 22 bytes from the end.
        const std::size_t directory = intact[end + 16] | intact[end + 17] << 8 | intact[end + 18] << 16 | intact[end + 19] << 24;
        const std::size_t from = part == ArchivePart::Entries ? 0 : directory;
        const std::size_t to = part == ArchivePart::Entries ? directory : intact.size();
        std::vector<std::string> silent;
        for (std::size_t at = from; at < to; at += step) {
            DamagedBytes damaged = intact;
            // One byte at a time, inverted, in a fresh copy of the intact archive, so the flips
            // never add up.
            damaged[at] ^= 0xFF;
            TempDir::writeFile("data/data.pkg", damaged);
            resetController();
            controller->setArchiveMode(true);
            LogCapture log;
            loadWhole();
            // A failed load is not compared, because only a silent failure or a whole-looking load
            // with different models counts.
            const std::string differ = controller->loadFailed() ? std::string() : differences(files);
            // A failure with no "load data - fail: " line is recorded as silent, just like a load
            // that ends with models lost or changed.
            if (controller->loadFailed() && !hasLine(log, "load data - fail: "))
                silent.push_back("byte " + std::to_string(at) + ": failed without a line");
            else if (!differ.empty())
                silent.push_back("byte " + std::to_string(at) + ": " + differ);
        }
        return silent;
    }

    // Called once per form, so the controller, the files and the log are all made anew each time.
    void loadToTheEnd(const DamagedGameCase& c, DataForm form) {
        SCOPED_TRACE(form == DataForm::Folder ? "loose files" : "archive");
        resetController();
        DamagedGameFiles files = filesOf(c.game(), form);
        c.damage(files);
        write(files);
        if (c.spoilWritten) c.spoilWritten();

        // The ceiling is restored before any assertion can return early, so a later case never
        // inherits a case's lower ceiling.
        controller->setModelCeiling(c.modelCeiling);
        LogCapture log;
        const std::vector<int> progress = loadWhole();
        controller->setModelCeiling(QVModelController::kMaxModels);
        ASSERT_FALSE(progress.empty());
        // Progress must reach 100 whether the load succeeds or fails.
        EXPECT_EQ(progress.back(), 100);
        if (c.line) {
            EXPECT_TRUE(controller->loadFailed());
            EXPECT_FALSE(controller->errorText().empty());
            EXPECT_TRUE(hasLine(log, c.line)) << "no line holds: " << c.line;
        } else {
            EXPECT_FALSE(controller->loadFailed()) << controller->errorText();
            // With no failure line expected, the load must register every written model exactly as
            // written.
            EXPECT_EQ(differences(files), "");
        }
        if (c.loggedToo) {
            EXPECT_TRUE(hasLine(log, c.loggedToo)) << "no line holds: " << c.loggedToo;
        }
    }
};

// Parameterised by the rows of kDamagedGames.
class DamagedGame : public DamagedGameTest, public ::testing::WithParamInterface<DamagedGameCase> {};

}  // namespace

TEST_P(DamagedGame, LoadsTheWrittenModelsOrFailsWithItsLine) {
    // Each case is loaded once for every form in its list.
    for (DataForm form : GetParam().forms) loadToTheEnd(GetParam(), form);
}

INSTANTIATE_TEST_SUITE_P(Games, DamagedGame, ::testing::ValuesIn(kDamagedGames),
                         [](const ::testing::TestParamInfo<DamagedGameCase>& info) {
                             std::string name;
                             // Every character that is not a letter or digit becomes '_', so "the
                             // intact game" is named the_intact_game. Rows must stay distinct
                             // after this mapping.
                             for (char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

namespace {

// Pairs a row of kDamagedGames and a form with the text the player is told: the failure's file, a
// space, then its problem.
struct ToldFailure {
    const char* game;  // a case of the table above
    DataForm form;
    const char* told;  // the file and what is wrong with it
};

// Each game string must equal a row's name exactly; the test asserts it is found.
const ToldFailure kToldFailures[] = {
    {"no general settings", DataForm::Folder, "data/QVModelGeneralSettings.0.attributes.pack holds no game settings"},
    {"no general settings", DataForm::Archive,
     "data/data.pkg (QVModelGeneralSettings.0.attributes.pack) holds no game settings"},
    {"an empty key table", DataForm::Folder, "data/Keys.pack is empty"},
    {"an empty key table", DataForm::Archive, "data/data.pkg (Keys.pack) is empty"},
    {"the key table of another game", DataForm::Archive, "data/data.pkg belongs to another game"},
    {"an attribute of the wrong type", DataForm::Archive, "data/data.pkg (PortTestModel.1.attributes.pack) is damaged"},
    {"an archive without entries", DataForm::Archive, "data/data.pkg holds no game (it has no Keys.pack)"},
    {"no data folder", DataForm::Folder, "data/data.pkg is missing"},
    {"one model more than the player accepts", DataForm::Folder, "data holds more than this player accepts: 100 models"},
    {"one model more than the player accepts", DataForm::Archive,
     "data/data.pkg holds more than this player accepts: 100 models"},
    {"a nil before a record file's first record", DataForm::Folder, "data/PortTestModel.1.attributes.pack is damaged"},
    {"a nil before a record file's first record", DataForm::Archive,
     "data/data.pkg (PortTestModel.1.attributes.pack) is damaged"},
    {"a pipe in place of a record file", DataForm::Folder, "data/PortTestModel.1.attributes.pack is not a regular file"},
    {"a gap in a class's numbered files", DataForm::Folder, "data/PortTestModel.1.attributes.pack is missing"},
};

using DamagedGameTold = DamagedGameTest;

}  // namespace

// What a player is told of a failed load names the file and what is wrong with it.
TEST_F(DamagedGameTold, TheFailureNamesTheFileAndItsProblem) {
    for (const ToldFailure& told : kToldFailures) {
        // Looks the row up by its name, then loads it in only the form given here.
        const auto c = std::find_if(std::begin(kDamagedGames), std::end(kDamagedGames),
                                    [&](const DamagedGameCase& g) { return std::string(g.name) == told.game; });
        ASSERT_NE(c, std::end(kDamagedGames)) << told.game;
        loadToTheEnd(*c, told.form);
        const QVLoadFailure& failure = controller->loadFailure();
        // The file and problem are joined with a space, the same way the told strings are written.
        EXPECT_EQ(failure.file + " " + failure.problem, told.told) << told.game;
    }
}

// One byte flipped anywhere in the archive's central directory, its entries'
// names above all: the load registers every model as written (the byte was one
// no reader needs) or ends as failed with a line saying why, never with fewer
// models and no word.
TEST_F(DamagedGameTest, AnArchiveWithAByteOfItsDirectoryFlippedLoadsWholeOrFailsWithALine) {
    // A step of 1 flips every byte of the directory and the end record in turn, on a deflated
    // archive.
    EXPECT_EQ(silentLoadsWithAByteFlipped(QVEntryMethod::Deflated, ArchivePart::CentralDirectory, 1),
              std::vector<std::string>{});
}

// The same for a byte of an entry, its local header or its data, deflated or
// AES-encrypted: the workers' positioned reads check what the zip library does.
TEST_F(DamagedGameTest, AnArchiveWithAByteOfAnEntryFlippedLoadsWholeOrFailsWithALine) {
    // Every 7th byte from the start of a deflated archive, then every 11th byte of an AES-256 one,
    // each up to the central directory.
    EXPECT_EQ(silentLoadsWithAByteFlipped(QVEntryMethod::Deflated, ArchivePart::Entries, 7), std::vector<std::string>{});
    EXPECT_EQ(silentLoadsWithAByteFlipped(QVEntryMethod::Aes256, ArchivePart::Entries, 11), std::vector<std::string>{});
}
