#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "QVDataEntry.h"
#include "QVMediaWriter.h"

class QVModel;

// Where a written game keeps its model records: the password-protected
// archive "data/data.pkg" (every entry AES-encrypted) or loose files under "data".
enum class QVGameStorage { Archive, Folder };

// Builds a game's data files from models made in code: the record files, packed
// by the models' own pack operations, and "Keys.pack" with every key name they
// register, scrambled with the "User ID" of the general settings among them.
// Writes them as a loose data folder or as the password-protected archive.
//
// Packing needs a key table, so building the files installs theirs as the
// process's key table (the player would read back the same one).
class QVGameDataWriter {
public:
    using MethodChooser = std::function<QVEntryMethod(const std::string& entryName)>;

    // The models of one class go into numbered files of at most this many
    // records each; 0 puts them all into file 0.
    explicit QVGameDataWriter(std::size_t recordsPerFile = 0) : recordsPerFile_(recordsPerFile) {}

    // Adds the model and every model it owns or refers to, each once, in that
    // order. Within a class, records keep the order models were added in.
    void add(const std::shared_ptr<QVModel>& model);
    const std::vector<std::shared_ptr<QVModel>>& models() const { return models_; }

    // One key name a line, the fixed names on their fixed lines, the others in
    // name order on the free lines and after them.
    std::vector<std::string> keyLines() const;

    // "Keys.pack" first, then the attributes files and the connections files, by
    // class in the order classes were first added. Installs the key table.
    std::vector<QVDataEntry> entries(const MethodChooser& methodFor) const;
    std::vector<QVDataEntry> entries(QVEntryMethod method = QVEntryMethod::Deflated) const;

    // The media the models name, written with the game.
    QVMediaWriter& media() { return media_; }
    const QVMediaWriter& media() const { return media_; }
    // The whole game under its folder: the data in the storage's form, then the media beside it.
    void writeGame(const std::filesystem::path& gameFolder, QVGameStorage storage) const;

    void writeFolder(const std::filesystem::path& dataFolder) const;
    // With the build's own archive password unless one is given.
    void writeArchive(const std::filesystem::path& archivePath, const MethodChooser& methodFor) const;
    void writeArchive(const std::filesystem::path& archivePath, const MethodChooser& methodFor,
                      const std::string& password) const;

    // A record file's bytes: the records of the models packed one after another.
    static std::vector<std::uint8_t> packAttributes(const std::vector<std::shared_ptr<QVModel>>& models);
    // Only models with links have a connections record.
    static std::vector<std::uint8_t> packConnections(const std::vector<std::shared_ptr<QVModel>>& models);

    // "Keys.pack" for these lines, scrambled with the game's "User ID".
    static std::vector<std::uint8_t> keysFile(const std::vector<std::string>& lines, const std::string& userId);

private:
    std::string userId() const;

    std::size_t recordsPerFile_;
    std::vector<std::shared_ptr<QVModel>> models_;
    std::unordered_set<const QVModel*> added_;
    QVMediaWriter media_;
};
