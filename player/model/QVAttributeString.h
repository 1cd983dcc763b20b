#pragma once

#include <cstdint>
#include <string>

#include "model/QVAttribute.h"

// A text attribute, cut to a maximum length in bytes when set (never when read
// from a record). Every model's "Name" is one.
class QVAttributeString : public QVAttribute {
public:
    static constexpr std::uint32_t kDefaultMaxLength = 2147483647u;

    QVAttributeString(const std::string& name, QVModel* owner) : QVAttribute(name, owner) {}
    QVAttributeString(const std::string& name, QVModel* owner, const QVAttributeString& source);

    void registerKeys() const override;
    void pack(QVMessagePackMap& map) const override;
    void unpack(const QVMessagePackMap& map) override;
    const char* className() const override { return "QVAttributeString"; }
    QVTypeId typeId() const override { return staticTypeId(); }
    QVBaseAttribute* cloneAs(const std::string& name, QVModel* owner) const override {
        return new QVAttributeString(name, owner, *this);
    }

    static QVTypeId staticTypeId() { return qvTypeIdOf<QVAttributeString>(); }

    const std::string& value() const { return value_; }
    // Stores the text cut to the maximum length; the owner hears of a change unless silent.
    void setValue(const std::string& text, bool silent = false);
    std::uint32_t maxLength() const { return maxLength_; }
    void setMaxLength(std::uint32_t length, bool silent = false);

private:
    std::string value_;
    std::uint32_t maxLength_ = kDefaultMaxLength;
};
