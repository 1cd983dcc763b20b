#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

// Reference-counted text, used where values travel through the engine's
// containers.
class __String : public Ref {
public:
    static __String* create(const std::string& text);
    static __String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

    const char* getCString() const { return text_.c_str(); }
    const std::string& getString() const { return text_; }
    size_t length() const { return text_.size(); }

    // Leading numeric text, 0 when there is none.
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    // False for "", "0" and "false"; true otherwise.
    bool boolValue() const;
    // A point written as "{x,y}"; zero when the text is not of that form.
    Vec2 pointValue() const;

    int compare(const char* other) const { return text_.compare(other); }
    bool isEqual(const __String* other) const { return other && text_ == other->text_; }

private:
    explicit __String(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

}  // namespace engine
