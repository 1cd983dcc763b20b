#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/QVStringViewHash.h"
#include "model/QVLoadingState.h"
#include "model/QVModel.h"
#include "model/QVModelIdTable.h"
#include "model/QVTypeId.h"

class QVArchiveReader;
struct QVPlannedEntry;
class QVBaseAttribute;
class QVModelAnimation;
class QVModelMesh;
class QVModelSpriteContainer;
class QVModelPolygon;

// What a failed load could not read, in words a player can act on: the file
// and what is wrong with it ("data/data.pkg", "is damaged").
struct QVLoadFailure {
    std::string file;
    std::string problem;
};

// What one record file held besides the models it made, for its log line.
struct QVRecordTally {
    std::size_t withoutId = 0;
    std::size_t ofUnknownClass = 0;
    std::string firstUnknownClass;
    std::uint32_t firstUnknownClassId = 0;
};

// The process-wide owner of the data models: the class factory, the registries
// by id and by exact class, and the counter new models take their ids from.
// Registering a model also registers what it owns or refers to; removing one
// removes what only it held. Takes no lock: the loading thread alone uses it
// while a load runs.
class QVModelController {
public:
    using Creator = std::function<std::shared_ptr<QVModel>()>;
    using ModelList = std::vector<std::shared_ptr<QVModel>>;
    // Looked up by the class name as a record holds it, without building a string.
    using ClassFactory = std::unordered_map<std::string, Creator, QVStringViewHash, std::equal_to<>>;

    static QVModelController* shared();

    QVModelController();
    QVModelController(const QVModelController&) = delete;
    QVModelController& operator=(const QVModelController&) = delete;
    virtual ~QVModelController();

    // Registration.
    void addModel(const std::shared_ptr<QVModel>& model, int index = -1);
    void removeModel(const std::shared_ptr<QVModel>& model);
    // Drops every registered model and the general settings, resets the
    // counter, the error text, the modified flag and the loading state; the
    // class factory, the archive reader and the key table stay.
    void clean();
    // Lets go of the data archive; later archive steps find none.
    void closeArchive();
    // The open data archive, if any.
    const QVArchiveReader* archiveReader() const { return archiveReader_.get(); }

    // Look-ups; none changes the registries.
    std::shared_ptr<QVModel> getModelById(std::uint32_t id) const;
    ModelList getModelsByTypeId(QVTypeId typeId) const;
    std::string dataFolder() const { return dataFolder_; }
    std::size_t modelCount() const { return modelsById_.size(); }

    template <class T>
    std::vector<std::shared_ptr<T>> getModels() const;
    template <class T>
    std::shared_ptr<T> getFirstModel() const;
    // The model with that id when it is exactly of class T.
    template <class T>
    std::shared_ptr<T> getModelById(std::uint32_t id) const;
    template <class T>
    std::shared_ptr<T> getModelOfTypeById(std::uint32_t id) const { return getModelById<T>(id); }
    // The model with that id when it is of class T or a subclass.
    template <class T>
    std::shared_ptr<T> getKindOfModelById(std::uint32_t id) const;
    // Every registered model of class T or a subclass: class by class in type-id
    // order, each class's models in registration order.
    template <class T>
    std::vector<std::shared_ptr<T>> getModelsOfKind() const;
    // The loaded meshes and sprite containers, as the mesh component looks them up by name.
    std::vector<std::shared_ptr<QVModelMesh>> meshModelsOfKind() const;
    std::vector<std::shared_ptr<QVModelSpriteContainer>> spriteContainerModels() const;

    // A new polygon with an empty name, registered.
    std::shared_ptr<QVModelPolygon> createPolygon();
    // A new animation with an empty name, registered at the end of its class's list.
    std::shared_ptr<QVModelAnimation> createAnimation();

    // Notifications from models.
    void notifyModelChanged(const std::shared_ptr<QVModel>& model);
    void notifyAttributeChanged(QVBaseAttribute* attribute, int changeKind);
    void modelIdChanged(QVModel* model, std::uint32_t oldId);

    // The id counter: a new model takes the counter plus one. Once the largest
    // id (the one below QVModel::kNoId) has been handed out no model can be
    // made: std::overflow_error, logged.
    std::uint32_t nextModelId();
    std::uint32_t modelIdCounter() const { return modelIdCounter_; }
    void setModelIdCounter(std::uint32_t counter) { modelIdCounter_ = counter; }
    // The largest id in the registry, 0 when it is empty.
    std::uint32_t highestRegisteredId() const;

    bool isModified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    const std::string& errorText() const { return errorText_; }
    void setErrorText(const std::string& text) { errorText_ = text; }
    bool archiveMode() const { return archiveMode_; }
    void setArchiveMode(bool archiveMode) { archiveMode_ = archiveMode; }
    void setDataFolder(const std::string& folder) { dataFolder_ = folder; }

    // --- Loading the game data ---
    // Passwords travel in their scrambled form and are unscrambled right before
    // each archive read; none is kept or logged. No error in the game data
    // escapes a loading operation: it is logged with the file's name and the
    // load ends as failed, with the error text set.

    // The start-up reads, on the main thread: "Keys.pack", the general settings
    // before and after the key table is installed, then the files the loading
    // screen needs. False when they did not all succeed; the next load then
    // ends as failed at its first step, with the reason logged.
    bool openDataArchive(const std::string& archivePath, const std::string& scrambledPassword);
    // One step of the loading thread: one archive entry or one loose file. True
    // when the load has ended, completely or as failed; a step after the end
    // cleans the controller and starts again.
    bool loadNextFromArchive(const std::string& scrambledPassword);
    bool loadNextFromFiles();
    // 0 to 100; safe to read from any thread while the loading thread runs.
    int loadingProgress() const { return loadingState_.progressValue(); }
    // The last load ended early on an error (see errorText).
    bool loadFailed() const { return loadingState_.failed; }
    // The file and the problem of the last failed start-up read or load step;
    // kept across clean, as the start-up's failure is.
    const QVLoadFailure& loadFailure() const { return failure_; }
    const QVLoadingState& loadingState() const { return loadingState_; }

    // 0 loaded, 1 no such entry or file, 2 no archive or the file cannot be read.
    // The game data's own errors are thrown.
    int loadFromArchive(const std::string& entryName, int passFlag, const std::string& scrambledPassword);
    int loadFromFile(const std::string& path, int passFlag);
    // Empty when the file cannot be read.
    static std::vector<std::uint8_t> readWholeFile(const std::string& path);
    // A game holds at most this many models: far more than any game's, few
    // enough that a damaged or crafted one cannot make the load take gigabytes.
    // Counted as the models the load's records made, each record's own and those
    // it made for itself under fresh ids; one more ends the load as failed. A
    // record that replaces a model takes nothing off: the replaced model may live
    // on with whoever made it. Tests lower it with setModelCeiling.
    static constexpr std::size_t kMaxModels = 500000;
    std::size_t modelCeiling() const { return modelCeiling_; }
    void setModelCeiling(std::size_t ceiling) { modelCeiling_ = ceiling; }
    // Decodes one record file: attributes records (pass 0) create and register
    // models, connections records (pass 1) link registered ones. Records before
    // an error stay registered. Keys whose ids the installed key table does not
    // hold, in the records or in the maps read from them, are damage: counted
    // over the file, then raised as one error naming the first.
    QVRecordTally loadRecords(const std::uint8_t* data, std::size_t size, int passFlag);
    // A link that a record names by id, made once every attributes record of
    // the load has been read, so that it holds whatever the order of the records.
    void linkOnceRecordsAreRead(std::function<void()> link) { pendingLinks_.push_back(std::move(link)); }
    static std::string unscramblePassword(const std::string& scrambledPassword);

    // Class factory. The first creator registered under a name stays.
    template <class X>
    void registerClass(const std::string& className) {
        classFactory_.emplace(className, [] { return X::create(); });
    }
    void registerClass(const std::string& className, Creator creator) {
        classFactory_.emplace(className, std::move(creator));
    }
    // A new model of the named class, or none for a name without a creator.
    std::shared_ptr<QVModel> createModel(std::string_view className) const;
    const ClassFactory& classFactory() const { return classFactory_; }

protected:
    virtual void modelAdded(const std::shared_ptr<QVModel>& model);
    virtual void modelRemoved(const std::shared_ptr<QVModel>& model);
    virtual void modelChanged(const std::shared_ptr<QVModel>& model);
    virtual void attributeChanged(QVBaseAttribute* attribute, int changeKind);

    // The children of a model that leaves are removed unless another registered
    // parent still holds them; modelRemoved asks this for each child.
    void removeChildUnlessHeld(const std::shared_ptr<QVModel>& child, const std::shared_ptr<QVModel>& leaving);

private:
    // One change of the registries; the changes it causes wait their turn.
    struct RegistryStep {
        enum class Kind { Add, Remove, RemoveUnlessHeld } kind;
        std::shared_ptr<QVModel> model;
        int index = -1;
        std::shared_ptr<QVModel> leavingParent;
    };
    void runRegistryStep(RegistryStep step);
    void performRegistryStep(const RegistryStep& step);
    void addOne(const std::shared_ptr<QVModel>& model, int index);
    void removeOne(const std::shared_ptr<QVModel>& model);

    // Fills the class factory with every model class; the constructor's last step.
    void registerModelClasses();
    bool isRegistered(const QVModel* model) const;
    void keepCounterAbove(std::uint32_t id);
    QVRecordTally loadEachRecord(const std::uint8_t* data, std::size_t size, int passFlag);
    void loadAttributesRecord(const QVMessagePackMap& record, std::uint32_t id, QVRecordTally& tally);
    void replaceRegisteredModel(const std::shared_ptr<QVModel>& existing, std::string_view className);
    // Ends the current pass: the links that waited for every record are made first.
    int endPass();
    void makePendingLinks();
    // Loose files: what the folder holds that no read would tell apart from a
    // missing file (see looseFileMissing).
    bool looseFileMissing(const std::string& path);
    void indexLooseFolder(bool tellUnknownClasses);
    bool readStartupFiles(const std::string& archivePath, const std::string& scrambledPassword);
    std::vector<std::uint8_t> readKeysFile(const std::string& scrambledPassword);
    std::vector<std::uint8_t> readLooseKeysFile();
    void prefetchStartupFiles(const std::string& scrambledPassword);
    int loadStartupFile(const std::string& name, int passFlag, const std::string& scrambledPassword);
    bool chooseNextEntry(const std::string& scrambledPassword);
    std::string walkedEntryName() const;
    void prefetchArchive(const std::string& scrambledPassword);
    static std::vector<QVPlannedEntry> archiveLoadPlan(const std::vector<std::string>& entryNames);
    bool nextUnloadedClass();
    bool loadsGeneralSettings() const;
    void loadRecordFile(const std::string& fileName, const std::vector<std::uint8_t>& data, int passFlag);
    void logDuplicateEntries() const;
    bool archiveEntriesAreNamedAlike();
    bool keysFailed();
    bool startupFailed();
    bool startupFailed(const std::string& fileName, const std::string& reason);
    bool endIfStartupFailed();
    // Logs the file and the reason, and sets the error text.
    void noteFailure(const std::string& fileName, const std::string& reason);
    bool endLoadAsFailed(const std::string& fileName, const std::string& reason);

    ClassFactory classFactory_;
    std::map<QVTypeId, ModelList> modelsByType_;
    QVModelIdTable modelsById_;
    std::string errorText_;
    bool modified_ = false;
    std::atomic<std::uint32_t> modelIdCounter_{0};
    bool archiveMode_ = false;
    std::unique_ptr<QVArchiveReader> archiveReader_;
    std::string archivePath_;
    // Why the last start-up reads failed; kept across clean, like the archive.
    std::string startupFailure_;
    std::string lastFailure_;
    QVLoadFailure failure_;
    QVLoadingState loadingState_;
    // The factory's size when the loose-file load chose its current class.
    std::size_t classesWhenChosen_ = 0;
    std::string dataFolder_ = "data";
    // Models the records made since the last clean, counted against the ceiling.
    std::size_t recordModels_ = 0;
    // Every model ever made takes an id: the ids handed out tell how many models
    // a record made, whatever the records set the id counter to.
    std::atomic<std::uint64_t> modelsMade_{0};
    std::size_t modelCeiling_ = kMaxModels;
    // In a load that began with no model registered, a record of the general
    // settings' or the start screen's id is damage; any other record replaces
    // the model of its id, with a line.
    bool refuseRepeatedIds_ = false;
    std::vector<std::function<void()>> pendingLinks_;
    // Loose files: the highest number of each class's files of each kind, by
    // "<class>.<kind>", read from the folder at the load's first missing file.
    std::unordered_map<std::string, std::uint32_t> looseFileNumbers_;
    bool looseFolderIndexed_ = false;
    // While a registry step runs: the steps it causes.
    std::vector<RegistryStep>* causedSteps_ = nullptr;
};

template <class T>
std::vector<std::shared_ptr<T>> QVModelController::getModels() const {
    std::vector<std::shared_ptr<T>> models;
    auto found = modelsByType_.find(T::staticTypeId());
    if (found == modelsByType_.end()) return models;
    for (const auto& model : found->second) models.push_back(std::static_pointer_cast<T>(model));
    return models;
}

template <class T>
std::shared_ptr<T> QVModelController::getFirstModel() const {
    auto found = modelsByType_.find(T::staticTypeId());
    if (found == modelsByType_.end() || found->second.empty()) return nullptr;
    return modelCast<T>(found->second.front());
}

template <class T>
std::shared_ptr<T> QVModelController::getModelById(std::uint32_t id) const {
    return modelCast<T>(getModelById(id));
}

template <class T>
std::shared_ptr<T> QVModelController::getKindOfModelById(std::uint32_t id) const {
    std::shared_ptr<QVModel> model = getModelById(id);
    if (!model || !model->isKindOf(T::staticTypeId())) return nullptr;
    return std::static_pointer_cast<T>(model);
}

template <class T>
std::vector<std::shared_ptr<T>> QVModelController::getModelsOfKind() const {
    std::vector<std::shared_ptr<T>> models;
    for (const auto& [typeId, list] : modelsByType_) {
        // The registry lists each class apart, so the first model speaks for its list.
        if (list.empty() || !list.front()->isKindOf(T::staticTypeId())) continue;
        for (const auto& model : list) models.push_back(std::static_pointer_cast<T>(model));
    }
    return models;
}
