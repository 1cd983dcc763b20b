#pragma once

#include <cstdint>
#include <string>
#include <vector>

// How an entry is stored in the data archive. The encrypted kinds are deflated
// first; a loose data folder stores every entry as a plain file.
enum class QVEntryMethod {
    Stored,
    Deflated,
    Traditional,  // deflated, then traditional PKWARE encryption
    Aes256,       // deflated, then WinZip AES-256
};

// One file of the game data. A name ending in "/" is a folder.
struct QVDataEntry {
    std::string name;
    std::vector<std::uint8_t> bytes;
    QVEntryMethod method = QVEntryMethod::Deflated;
};

// Throws std::invalid_argument unless the name is a relative path of plain
// components separated by "/" (no "", "." or ".." component, no "\" or NUL),
// so that no entry can land outside the data folder.
void checkEntryName(const std::string& name);

inline bool isFolderEntry(const QVDataEntry& entry) { return !entry.name.empty() && entry.name.back() == '/'; }
