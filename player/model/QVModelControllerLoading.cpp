// The controller's loading of the game data: the start-up reads, the two-pass
// step loader and the decoding of record files into models.
#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "base/debugLog.h"
#include "engine/platform/FileUtils.h"
#include "model/QVArchivePassword.h"
#include "model/QVArchiveReader.h"
#include "model/QVAttributeString.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVModelController.h"
#include "model/QVModelGeneralSettings.h"
#include "model/QVRecordError.h"
#include "model/QVRecordKeys.h"
#include "model/QVRecordReader.h"
#include "model/objects/screens/QVModelScreenStart.h"

namespace {

constexpr const char* kKeysFileName = "Keys.pack";
constexpr const char* kGeneralSettingsFile = "QVModelGeneralSettings.0.attributes.pack";

struct StartupFile {
    const char* name;
    int passFlag;
};

// What the loading screen needs, read once the key table is installed.
constexpr StartupFile kStartupFiles[] = {
    {"QVModelGeneralSettings.0.attributes.pack", 0},
    {"QVModelFont.0.attributes.pack", 0},
    {"QVModelScreenStart.0.attributes.pack", 0},
    {"QVModelObjectLabel.0.attributes.pack", 0},
    {"QVModelSound.0.attributes.pack", 0},
    {"QVModelObjectLoadingBar.0.attributes.pack", 0},
    {"QVModelScreenStart.0.connections.pack", 1},
};

// The pass an archive entry belongs to is told by its name alone.
bool belongsToPass(const std::string& entryName, int stage) {
    return entryName.find(stage == 0 ? ".attributes." : ".connections.") != std::string::npos;
}

std::string describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const QVRecordError& e) {
        return e.what();
    } catch (const msgpack::type_error&) {
        return "MessagePack type error";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

constexpr const char* kNoGeneralSettings = "the game has no general settings record";
constexpr const char* kBeyondCeiling = "holds more than this player accepts";
constexpr const char* kNotRegular = "not a regular file";
constexpr const char* kAttributesKind = ".attributes.pack";
constexpr const char* kConnectionsKind = ".connections.pack";

// A loose record file's name, "<class>.<n><kind>", taken apart.
struct RecordFileName {
    std::string className;
    std::string kind;
    std::uint32_t number = 0;

    // The class's files of this kind, whatever their number.
    std::string series() const { return className + kind; }
    std::string numbered(std::uint32_t other) const { return className + "." + std::to_string(other) + kind; }
};

// None for any other name, a number written otherwise than the loader writes it included.
std::optional<RecordFileName> splitRecordFileName(const std::string& name) {
    RecordFileName split;
    for (const char* kind : {kAttributesKind, kConnectionsKind})
        if (name.size() > std::strlen(kind) && name.ends_with(kind)) split.kind = kind;
    if (split.kind.empty()) return std::nullopt;
    const std::string stem = name.substr(0, name.size() - split.kind.size());
    const std::size_t dot = stem.rfind('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    const std::string digits = stem.substr(dot + 1);
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    split.className = stem.substr(0, dot);
    split.number = static_cast<std::uint32_t>(std::stoul(digits));
    return split;
}

// What a failure's reason means to a player, completing "<file> ...".
std::string plainProblem(const std::string& reason) {
    const auto says = [&reason](const char* text) { return reason.find(text) != std::string::npos; };
    if (says("Error P17")) return "is locked with a password this player does not know";
    if (says("Unable to open the archive") || says("Bad archive")) return "is damaged or is not a game archive";
    if (says(kNoGeneralSettings)) return "holds no game settings";
    if (says(kBeyondCeiling)) return reason.substr(reason.find(kBeyondCeiling));
    if (says(kNotRegular)) return "is not a regular file";
    if (says("the file is missing")) return "is missing";
    if (says("a folder, not a file")) return "is a folder, not a file";
    if (says("cannot be read")) return "cannot be read";
    return "is damaged";
}

std::string generalSettingsUserId() {
    auto settings = QVModelController::shared()->getFirstModel<QVModelGeneralSettings>();
    const QVAttributeString* userId = settings ? settings->attributeAsString("User ID") : nullptr;
    return userId ? userId->value() : std::string();
}

// The room of the last file read on this thread, lent to the next read: a
// read made while it is lent (a read inside a read) finds none and takes its own.
struct ReusedFileRoom {
    ReusedFileRoom() : bytes(std::move(spare())) {}
    ~ReusedFileRoom() { spare() = std::move(bytes); }
    ReusedFileRoom(const ReusedFileRoom&) = delete;
    ReusedFileRoom& operator=(const ReusedFileRoom&) = delete;

    static std::vector<std::uint8_t>& spare() {
        thread_local std::vector<std::uint8_t> room;
        return room;
    }

    std::vector<std::uint8_t> bytes;
};

}  // namespace

std::string QVModelController::unscramblePassword(const std::string& scrambledPassword) {
    return QVArchivePassword::unscramble(scrambledPassword);
}

// --- Start-up reads ---

bool QVModelController::openDataArchive(const std::string& archivePath, const std::string& scrambledPassword) {
    const bool opened = readStartupFiles(archivePath, scrambledPassword);
    // The start-up's read-ahead ends with it; the load plans its own.
    if (archiveReader_) archiveReader_->stopPrefetching();
    return opened;
}

bool QVModelController::readStartupFiles(const std::string& archivePath, const std::string& scrambledPassword) {
    archivePath_ = archivePath;
    // The start-up reads build on whatever an earlier load left.
    refuseRepeatedIds_ = false;
    startupFailure_.clear();
    lastFailure_.clear();
    failure_ = {};
    std::vector<std::uint8_t> keys = readKeysFile(scrambledPassword);
    if (archiveReader_ && !archiveEntriesAreNamedAlike()) return startupFailed();
    if (keys.empty()) return keysFailed();
    if (archiveReader_) logDuplicateEntries();
    std::string fileName = kGeneralSettingsFile;
    try {
        // Only the four fixed key names resolve yet: enough for the "User ID"
        // that unlocks the key table.
        if (loadStartupFile(fileName, 0, scrambledPassword) == 2) return startupFailed();
        if (!getFirstModel<QVModelGeneralSettings>()) return startupFailed(fileName, kNoGeneralSettings);
        fileName = kKeysFileName;
        const QVKeyTable table =
            readKeyTable(reinterpret_cast<const char*>(keys.data()), keys.size(), generalSettingsUserId());
        if (!holdsFixedKeys(table)) {
            // A table read with another game's key, or damaged: its ids would
            // match no record, and every model would keep its defaults.
            debugLog("[QVModelController] %s: the fixed key names are not on their lines", kKeysFileName);
            failure_ = {archiveMode_ ? archivePath_ : dataFolder_ + "/" + kKeysFileName, "belongs to another game"};
            return keysFailed();
        }
        if (const std::optional<std::uint32_t> line = firstLineNotText(table)) {
            // A damaged name matches no reader's: its values would be dropped unseen.
            debugLog("[QVModelController] %s: line %u is not text; the table is damaged", kKeysFileName, *line);
            return keysFailed();
        }
        installKeyTable(table);
        keys = {};
        // The second read makes the settings anew, every key readable now,
        // rather than replacing them as a repeated id would.
        QVModelGeneralSettings::release();
        for (const StartupFile& file : kStartupFiles) {
            fileName = file.name;
            if (file.passFlag == 1) makePendingLinks();
            if (loadStartupFile(fileName, file.passFlag, scrambledPassword) == 2) return startupFailed();
        }
    } catch (...) {
        return startupFailed(fileName, describe(std::current_exception()));
    }
    return true;
}

// "Failed to load keys", with the file and what is wrong with it where that is known.
bool QVModelController::keysFailed() {
    startupFailure_ = "Failed to load keys";
    if (!failure_.file.empty()) startupFailure_ += ": " + failure_.file + " " + failure_.problem;
    debugLog("%s", startupFailure_.c_str());
    return false;
}

bool QVModelController::startupFailed() {
    startupFailure_ = lastFailure_.empty() ? std::string("a start-up file could not be read") : lastFailure_;
    return false;
}

// The start-up reads name their files as archive entries; a loose file is named with its folder.
bool QVModelController::startupFailed(const std::string& fileName, const std::string& reason) {
    noteFailure(archiveMode_ ? fileName : dataFolder_ + "/" + fileName, reason);
    return startupFailed();
}

// An entry whose central directory name differs from its local header's was
// renamed by damage: the walk could pass it over as belonging to no pass, or
// as a later entry of another's name, and its models would be lost unseen.
bool QVModelController::archiveEntriesAreNamedAlike() {
    std::vector<std::string> renamed;
    try {
        renamed = archiveReader_->entriesNamedOtherwise();
    } catch (...) {
        return true;  // the walk meets the same error and reports it
    }
    if (renamed.empty()) return true;
    noteFailure(renamed.front(), "its local header holds another name: the archive is damaged");
    return false;
}

void QVModelController::logDuplicateEntries() const {
    for (const std::string& name : archiveReader_->duplicateNames())
        debugLog("[QVModelController] %s holds more than one %s; the first is read", archivePath_.c_str(),
                 name.c_str());
}

std::vector<std::uint8_t> QVModelController::readKeysFile(const std::string& scrambledPassword) {
    if (!archiveMode_) return readLooseKeysFile();
    archiveReader_.reset();
    std::vector<std::uint8_t> keys;
    try {
        archiveReader_ = std::make_unique<QVArchiveReader>(engine::FileUtils::getInstance()->fullPathForFilename(archivePath_));
        prefetchStartupFiles(scrambledPassword);
        if (!archiveReader_->readEntry(kKeysFileName, keys, unscramblePassword(scrambledPassword)))
            failure_ = {archivePath_, "holds no game (it has no Keys.pack)"};
        else if (keys.empty())
            failure_ = {archivePath_ + " (" + kKeysFileName + ")", "is empty"};
    } catch (...) {
        const bool opened = archiveReader_ != nullptr;
        const std::string reason = describe(std::current_exception());
        debugLog("[QVModelController] load data - fail: %s: %s", opened ? kKeysFileName : archivePath_.c_str(),
                 reason.c_str());
        // An archive that cannot be opened leaves no data archive to read from.
        if (!opened) errorText_ = "No data archive";
        failure_ = {opened ? archivePath_ + " (" + kKeysFileName + ")" : archivePath_, plainProblem(reason)};
        keys.clear();
    }
    return keys;
}

// Loose files are read when the archive is missing or empty: without the key
// table, the player is told which of the two the game lacks.
std::vector<std::uint8_t> QVModelController::readLooseKeysFile() {
    const std::string path = dataFolder_ + "/" + kKeysFileName;
    std::vector<std::uint8_t> keys = readWholeFile(path);
    if (!keys.empty()) return keys;
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    const bool emptyArchive = !archivePath_.empty() && files->isFileExist(archivePath_);
    if (files->isFileExist(path))
        failure_ = {path, "is empty"};
    else if (emptyArchive)
        failure_ = {archivePath_, "is empty"};
    else if (files->isDirectoryExist(dataFolder_))
        failure_ = {path, "is missing"};
    else
        failure_ = {archivePath_.empty() ? dataFolder_ : archivePath_, "is missing"};
    return keys;
}

// The start-up reads are entries read by name, one after another: workers
// read them ahead, in that order, so that their keys are derived at once.
void QVModelController::prefetchStartupFiles(const std::string& scrambledPassword) {
    std::vector<std::string> names;
    try {
        names = archiveReader_->entryNames();
    } catch (...) {
        return;  // the reads meet the same error without a plan
    }
    std::vector<QVPlannedEntry> plan;
    const auto planRead = [&](const char* name) {
        const auto found = std::find(names.begin(), names.end(), name);
        if (found != names.end()) plan.push_back({std::uint64_t(found - names.begin()), true});
    };
    planRead(kKeysFileName);
    planRead(kGeneralSettingsFile);
    for (const StartupFile& file : kStartupFiles) planRead(file.name);
    archiveReader_->prefetch(std::move(plan), [scrambledPassword] { return unscramblePassword(scrambledPassword); });
}

int QVModelController::loadStartupFile(const std::string& name, int passFlag, const std::string& scrambledPassword) {
    if (archiveMode_) return loadFromArchive(name, passFlag, scrambledPassword);
    return loadFromFile(dataFolder_ + "/" + name, passFlag);
}

// A load whose start-up reads failed has nothing sound to build on (no key
// table, or no general settings): its first step ends it as failed instead of
// loading a game of default models.
bool QVModelController::endIfStartupFailed() {
    if (startupFailure_.empty()) return false;
    debugLog("[QVModelController] load data - fail: the start-up reads failed: %s", startupFailure_.c_str());
    errorText_ = "Unable to load data";
    loadingState_.endAsFailed();
    return true;
}

// --- Step loaders ---

bool QVModelController::loadNextFromArchive(const std::string& scrambledPassword) {
    if (!archiveReader_) {
        // Without a reader no step could ever finish the load.
        debugLog("[QVModelController] load data - fail: %s could not be opened", archivePath_.c_str());
        errorText_ = "No data archive";
        if (failure_.file.empty()) failure_ = {archivePath_, "could not be opened"};
        loadingState_.endAsFailed();
        return true;
    }
    if (endIfStartupFailed()) return true;
    if (loadingState_.stage == 2) clean();
    loadingState_.updateProgress(classFactory_.size());
    if (loadingState_.isAtStart()) {
        refuseRepeatedIds_ = modelsById_.empty();
        prefetchArchive(scrambledPassword);
    }

    const std::string name = loadingState_.firstOfStage ? loadingState_.fileName() : loadingState_.currentName;
    try {
        // A missing entry counts as loaded.
        loadFromArchive(name, loadingState_.stage == 0 ? 0 : 1, scrambledPassword);
    } catch (...) {
        archiveReader_->stopPrefetching();
        return endLoadAsFailed(name, describe(std::current_exception()));
    }
    if (loadsGeneralSettings() && !getFirstModel<QVModelGeneralSettings>())
        return endLoadAsFailed(name, kNoGeneralSettings);
    loadingState_.loadedNames.insert(name);
    bool ended = false;
    try {
        ended = chooseNextEntry(scrambledPassword);
    } catch (...) {
        ended = endLoadAsFailed(walkedEntryName(), describe(std::current_exception()));
    }
    if (ended) archiveReader_->stopPrefetching();
    return ended;
}

// Workers open and read the entries ahead of the steps, in the order the steps
// will ask for them, so that their keys are derived on every core at once.
void QVModelController::prefetchArchive(const std::string& scrambledPassword) {
    std::vector<QVPlannedEntry> plan;
    try {
        plan = archiveLoadPlan(archiveReader_->entryNames());
    } catch (...) {
        plan.clear();  // the steps meet the same error without a plan
    }
    archiveReader_->prefetch(std::move(plan), [scrambledPassword] { return unscramblePassword(scrambledPassword); });
}

// The entries a whole load opens, in order: each pass reads its general
// settings file by name, then walks every file entry of the archive (opening
// each) and reads those of the pass not read yet.
std::vector<QVPlannedEntry> QVModelController::archiveLoadPlan(const std::vector<std::string>& names) {
    std::vector<QVPlannedEntry> plan;
    // The entry the walk left open: a read of the same name reads it in place.
    std::string openName;
    for (int stage = 0; stage < 2; ++stage) {
        QVLoadingState pass;
        pass.stage = stage;
        const std::string first = pass.fileName();
        if (!openName.empty() && openName == first) {
            plan.back().read = true;
        } else if (auto found = std::find(names.begin(), names.end(), first); found != names.end()) {
            plan.push_back({std::uint64_t(found - names.begin()), true});
        }
        openName.clear();
        std::unordered_set<std::string> loaded{first};
        // The walk passes over the later entries of a name held more than once.
        std::unordered_set<std::string> walked;
        for (std::size_t index = 0; index < names.size(); ++index) {
            const std::string& name = names[index];
            if (name.empty() || name.back() == '/' || !walked.insert(name).second) continue;
            const bool read = belongsToPass(name, stage) && loaded.insert(name).second;
            plan.push_back({index, read});
            openName = read ? std::string() : name;
        }
    }
    std::vector<bool> opened(names.size(), false);
    for (QVPlannedEntry& entry : plan) {
        entry.openedBefore = opened[entry.index];
        opened[entry.index] = true;
    }
    return plan;
}

// The entry the walk stopped at, to name in a failure: the archive itself when
// no entry can be named.
std::string QVModelController::walkedEntryName() const {
    try {
        std::string name = archiveReader_->currentEntryName();
        if (!name.empty()) return name;
    } catch (...) {
    }
    return archivePath_;
}

// Walks the archive once per pass, from its first entry, to the next entry of
// the pass that has not been loaded yet.
bool QVModelController::chooseNextEntry(const std::string& scrambledPassword) {
    const std::string password = unscramblePassword(scrambledPassword);
    while (true) {
        std::string entry;
        if (loadingState_.firstOfStage) {
            loadingState_.firstOfStage = false;
            entry = archiveReader_->firstEntry(password);
        } else {
            entry = archiveReader_->nextEntry(password);
        }
        if (entry.empty()) return endPass() == 2;
        if (!belongsToPass(entry, loadingState_.stage)) continue;
        if (loadingState_.loadedNames.count(entry)) continue;
        loadingState_.currentName = entry;
        return false;
    }
}

bool QVModelController::loadNextFromFiles() {
    if (endIfStartupFailed()) return true;
    if (loadingState_.stage == 2) {
        debugLog("CLEANING ");
        clean();
    }
    loadingState_.updateProgress(classFactory_.size());
    if (loadingState_.isAtStart() && loadingState_.index == 0) {
        refuseRepeatedIds_ = modelsById_.empty();
        indexLooseFolder(true);
    }

    const std::string path = dataFolder_ + "/" + loadingState_.fileName();
    const bool settingsFile = loadsGeneralSettings();
    int result = 0;
    try {
        result = loadFromFile(path, loadingState_.stage == 0 ? 0 : 1);
    } catch (...) {
        return endLoadAsFailed(path, describe(std::current_exception()));
    }
    if (result == 2) {
        loadingState_.endAsFailed();
        return true;
    }
    if (settingsFile && !getFirstModel<QVModelGeneralSettings>()) return endLoadAsFailed(path, kNoGeneralSettings);
    if (result == 0) {
        ++loadingState_.index;
        return false;
    }
    loadingState_.loadedNames.insert(loadingState_.currentName);
    return nextUnloadedClass();
}

// Moves to the first class of the factory not finished in this pass, or to the
// next pass when every class is. Every class before the one just finished was
// finished when it was chosen, so the walk goes on from there instead of asking
// for every class again; from the start when classes were registered since,
// which may have reordered the factory.
bool QVModelController::nextUnloadedClass() {
    auto entry = classFactory_.begin();
    if (loadingState_.currentName != QVLoadingState::kFirstClassName && classFactory_.size() == classesWhenChosen_)
        if (auto chosen = classFactory_.find(loadingState_.currentName); chosen != classFactory_.end()) entry = chosen;
    for (; entry != classFactory_.end(); ++entry) {
        if (loadingState_.loadedNames.count(entry->first)) continue;
        loadingState_.currentName = entry->first;
        loadingState_.index = 0;
        classesWhenChosen_ = classFactory_.size();
        return false;
    }
    return endPass() == 2;
}

int QVModelController::endPass() {
    makePendingLinks();
    const int stage = loadingState_.nextStage();
    if (stage == 2) refuseRepeatedIds_ = false;
    return stage;
}

void QVModelController::makePendingLinks() {
    std::vector<std::function<void()>> links;
    links.swap(pendingLinks_);
    for (const auto& link : links) link();
}

// The first file of the attributes pass is the general settings' file 0.
bool QVModelController::loadsGeneralSettings() const {
    return loadingState_.stage == 0 && loadingState_.firstOfStage && loadingState_.index == 0 &&
           loadingState_.currentName == QVLoadingState::kFirstClassName;
}

bool QVModelController::endLoadAsFailed(const std::string& fileName, const std::string& reason) {
    noteFailure(fileName, reason);
    loadingState_.endAsFailed();
    return true;
}

void QVModelController::noteFailure(const std::string& fileName, const std::string& reason) {
    debugLog("[QVModelController] load data - fail: %s: %s", fileName.c_str(), reason.c_str());
    errorText_ = "Unable to load data";
    lastFailure_ = fileName + ": " + reason;
    const bool entry = archiveMode_ && fileName != archivePath_;
    failure_ = {entry ? archivePath_ + " (" + fileName + ")" : fileName, plainProblem(reason)};
    // Its size is the whole game's fault, not one file's.
    if (reason.find(kBeyondCeiling) != std::string::npos) failure_.file = archiveMode_ ? archivePath_ : dataFolder_;
}

// --- One file ---

int QVModelController::loadFromArchive(const std::string& entryName, int passFlag,
                                       const std::string& scrambledPassword) {
    if (!archiveReader_) {
        debugLog("[QVModelController] load data - fail: %s could not be opened", archivePath_.c_str());
        errorText_ = "No data archive";
        return 2;
    }
    debugLog("[QVModelController] load data(%d) for class from archive file: %s", passFlag, entryName.c_str());
    std::vector<std::uint8_t> data;
    if (!archiveReader_->readEntry(entryName, data, unscramblePassword(scrambledPassword))) return 1;
    loadRecordFile(entryName, data, passFlag);
    return 0;
}

int QVModelController::loadFromFile(const std::string& path, int passFlag) {
    using Read = engine::FileUtils::ReadResult;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Read before it is told apart: a game's hundreds of files each cost one
    // open instead of a look at the folder, one at the file, then the read.
    // Into the room the previous file left, which is warm in the cache, where
    // new room per file would be taken from the system again and again.
    ReusedFileRoom room;
    std::vector<std::uint8_t>& data = room.bytes;
    const Read read = files->readFile(path, data);
    if (read == Read::Folder) {
        noteFailure(path, "a folder, not a file");
        return 2;
    }
    if (read == Read::Missing) return looseFileMissing(path) ? 1 : 2;
    debugLog("[QVModelController] load data(%d) for class from file: %s", passFlag, path.c_str());
    // An empty file that cannot be opened holds no record either.
    if (read == Read::Unreadable && files->getFileSize(path) != 0) {
        noteFailure(path, "the file cannot be read");
        return 2;
    }
    loadRecordFile(path, data, passFlag);
    return 0;
}

// No record file of a game is empty: one that is was cut, and its models are lost.
void QVModelController::loadRecordFile(const std::string& fileName, const std::vector<std::uint8_t>& data,
                                       int passFlag) {
    if (data.empty()) throw std::runtime_error("the file is empty: it holds no record");
    const QVRecordTally tally = loadRecords(data.data(), data.size(), passFlag);
    const std::size_t skipped = tally.withoutId;
    if (skipped > 0)
        debugLog("[QVModelController] load data - skipped: %s: %zu record%s without an id", fileName.c_str(), skipped,
                 skipped == 1 ? "" : "s");
    // Another game maker's or a later one's class: the rest of the game may still play.
    if (tally.ofUnknownClass > 0)
        debugLog("[QVModelController] load data - skipped: %s: %zu record%s of a class this player does not know, "
                 "the first \"%s\" (id %u)",
                 fileName.c_str(), tally.ofUnknownClass, tally.ofUnknownClass == 1 ? "" : "s",
                 tally.firstUnknownClass.c_str(), tally.firstUnknownClassId);
}

// A loose file that cannot be read is missing to the loader, which ends its
// class there. Two things only the folder tells are damage instead: a name that
// is there but is no regular file (a pipe, a device, a link to nothing), which
// no read would take; and a file missing while a later one of its class is
// there, whose models would be lost unseen. False, with the failure noted, for those.
bool QVModelController::looseFileMissing(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (!error && status.type() != std::filesystem::file_type::not_found) {
        noteFailure(path, std::string(kNotRegular) + " (a pipe, a device or a link to none)");
        return false;
    }
    const std::optional<RecordFileName> file = splitRecordFileName(std::filesystem::path(path).filename().string());
    if (!file) return true;
    indexLooseFolder(false);
    const auto last = looseFileNumbers_.find(file->series());
    if (last == looseFileNumbers_.end() || last->second <= file->number) return true;
    noteFailure(path, "the file is missing, though " + file->numbered(last->second) + " is there");
    return false;
}

// Lists the folder's record files once a load, keeping each class's highest
// number of each kind; a load also tells of files of classes it never reads.
void QVModelController::indexLooseFolder(bool tellUnknownClasses) {
    if (looseFolderIndexed_) return;
    looseFolderIndexed_ = true;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(dataFolder_, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const std::optional<RecordFileName> file = splitRecordFileName(name);
        if (!file) continue;
        std::uint32_t& last = looseFileNumbers_.try_emplace(file->series(), file->number).first->second;
        last = std::max(last, file->number);
        const std::string& className = file->className;
        if (tellUnknownClasses && !classFactory_.count(className))
            debugLog("[QVModelController] load data - skipped: %s/%s: this player knows no class %s", dataFolder_.c_str(),
                     name.c_str(), className.c_str());
    }
}

std::vector<std::uint8_t> QVModelController::readWholeFile(const std::string& path) {
    return engine::FileUtils::getInstance()->getDataFromFile(path);
}

// --- Records ---

namespace {

// Keys the table does not hold explain whatever else goes wrong in their file
// (a link whose port names were under such a key, say), so they are named first.
void throwIfUnknownKeys(const QVUnknownKeyWatch& unknown) {
    if (unknown.count() == 0) return;
    throw std::runtime_error(std::to_string(unknown.count()) +
                             " record keys use ids the key table does not hold, the first " +
                             std::to_string(unknown.first()));
}

}  // namespace

QVRecordTally QVModelController::loadRecords(const std::uint8_t* data, std::size_t size, int passFlag) {
    QVUnknownKeyWatch unknown;
    try {
        QVRecordTally tally = loadEachRecord(data, size, passFlag);
        throwIfUnknownKeys(unknown);
        return tally;
    } catch (const std::length_error&) {
        throw;  // a ceiling or a bound of the decoder, whatever the keys
    } catch (...) {
        throwIfUnknownKeys(unknown);
        throw;
    }
}

QVRecordTally QVModelController::loadEachRecord(const std::uint8_t* data, std::size_t size, int passFlag) {
    QVRecordReader reader(data, size);
    QVMessagePackMap record;
    QVRecordTally tally;
    while (reader.next(record)) {
        const msgpack::object* idObject = record.find(QVRecordKeys::id);
        if (!idObject) {
            ++tally.withoutId;
            continue;
        }
        std::uint32_t id = 0;
        readRecordEntry("id", [&] { id = QVMessagePackMap::toUInt(*idObject); });
        // An id stored as the mark of a missing one is no id either. Such a record
        // is refused rather than given a fresh id: no other record's links can
        // name it, and a fresh id could be one that a record read later holds.
        if (id == QVModel::kNoId) {
            ++tally.withoutId;
            continue;
        }
        if (passFlag == 0) {
            loadAttributesRecord(record, id, tally);
        } else if (std::shared_ptr<QVModel> model = getModelById(id)) {
            model->unpackConnections(record);
        }
    }
    return tally;
}

void QVModelController::loadAttributesRecord(const QVMessagePackMap& record, std::uint32_t id, QVRecordTally& tally) {
    const msgpack::object* classObject = record.find(QVRecordKeys::className);
    if (!classObject) return;
    if (classObject->type != msgpack::type::STR && classObject->type != msgpack::type::BIN)
        throw QVRecordError::in("Class Name", msgpack::type_error());
    // Read in place: the factory is looked up by view, so no string is built.
    const std::string_view className = classObject->type == msgpack::type::STR
                                           ? std::string_view(classObject->via.str.ptr, classObject->via.str.size)
                                           : std::string_view(classObject->via.bin.ptr, classObject->via.bin.size);

    if (std::shared_ptr<QVModel> existing = getModelById(id)) replaceRegisteredModel(existing, className);
    const std::uint64_t madeBefore = modelsMade_;
    std::shared_ptr<QVModel> model = createModel(className);
    if (!model) {
        if (tally.ofUnknownClass++ == 0) {
            tally.firstUnknownClass = className;
            tally.firstUnknownClassId = id;
        }
        return;
    }
    model->unpack(record);
    addModel(model, -1);
    recordModels_ += modelsMade_ - madeBefore;
    if (recordModels_ > modelCeiling_)
        throw std::length_error("the game " + std::string(kBeyondCeiling) + ": " + std::to_string(modelCeiling_) +
                                " models");
}

// A record replaces the model registered under its id, with a line: mostly a
// model that an earlier one made for itself under a fresh id, where the game's
// "Last ID" lags its records. In a load from nothing, the general settings and
// the start screen came from a record each, and the hand-over relies on them:
// two records claim their id, which is the game's cannot be told, so the load ends.
void QVModelController::replaceRegisteredModel(const std::shared_ptr<QVModel>& existing, std::string_view className) {
    const std::string which = "the " + std::string(existing->className()) + " \"" + existing->name() + "\" and a " +
                              std::string(className) + " both hold the id " + std::to_string(existing->id());
    const QVTypeId type = existing->typeId();
    if (refuseRepeatedIds_ && (type == QVModelGeneralSettings::staticTypeId() || type == QVModelScreenStart::staticTypeId()))
        throw std::runtime_error(which);
    debugLog("[QVModelController] %s; the later record replaces the model", which.c_str());
    if (existing->typeId() == QVModelGeneralSettings::staticTypeId())
        QVModelGeneralSettings::release();
    else
        removeModel(existing);
}
