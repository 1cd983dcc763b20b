#pragma once

#include <exception>
#include <string>
#include <string_view>

#include <msgpack/object_fwd.hpp>

// A record whose values are not of the types or shapes their readers expect: a
// MessagePack type error that also tells where in the record it was met, so
// that the load's log line names the attribute as well as the file:
// "MessagePack type error in "Position"", with an optional detail after a colon.
class QVRecordError : public msgpack::type_error {
public:
    explicit QVRecordError(std::string detail = {}) : detail_(std::move(detail)) { compose(); }

    const char* what() const noexcept override { return message_.c_str(); }
    bool located() const { return !where_.empty(); }

    // The error as met inside the record's entry of that name. An error that
    // already names its place keeps it: the innermost place is the useful one.
    static QVRecordError in(std::string_view entryName, const std::exception& error) {
        const auto* record = dynamic_cast<const QVRecordError*>(&error);
        if (record && record->located()) return *record;
        QVRecordError located(record ? record->detail_ : std::string());
        located.where_ = entryName;
        located.compose();
        return located;
    }

private:
    void compose() {
        message_ = "MessagePack type error";
        if (!where_.empty()) message_ += " in \"" + where_ + "\"";
        if (!detail_.empty()) message_ += ": " + detail_;
    }

    std::string detail_;
    std::string where_;
    std::string message_;
};

// Runs read, which reads the record's entry of that name; a MessagePack type
// error it raises leaves as one that names the entry.
template <class Read>
void readRecordEntry(std::string_view entryName, Read read) {
    try {
        read();
    } catch (const msgpack::type_error& error) {
        throw QVRecordError::in(entryName, error);
    }
}
