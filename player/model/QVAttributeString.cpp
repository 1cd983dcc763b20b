/*
 * A text attribute whose every store goes through setValue, which cuts the text to maxLength_
 * bytes and tells the owner only of a real change.
 */
#include "model/QVAttributeString.h"

#include "model/QVAttributeKeys.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"

QVAttributeString::QVAttributeString(const std::string& name, QVModel* owner, const QVAttributeString& source)
    : QVAttribute(name, owner, source), value_(source.value_) {
    // This runs after the text is copied, so a source text read longer than its limit is cut here:
    // with limit 5, "abcdefgh" becomes "abcde".
    setMaxLength(source.maxLength_, true);
}

void QVAttributeString::setValue(const std::string& text, bool silent) {
    std::string cut = text.size() > maxLength_ ? text.substr(0, maxLength_) : text;
    // A text that equals the stored one after cutting changes nothing and sends no notice.
    if (cut == value_) return;
    value_ = std::move(cut);
    if (!silent) notifyOwner(kValueChanged);
}

void QVAttributeString::setMaxLength(std::uint32_t length, bool silent) {
    maxLength_ = length;
    if (value_.size() > maxLength_) setValue(value_, silent);
}

void QVAttributeString::registerKeys() const {
    QVAttribute::registerKeys();
    registerKeyName("value");
}

void QVAttributeString::pack(QVMessagePackMap& map) const {
    QVAttribute::pack(map);
    map.setString("value", value_);
}

void QVAttributeString::unpack(const QVMessagePackMap& map) {
    // Own keys first, then the base's; stored as read, never cut.
    map.getString(QVAttributeKeys::value, value_);
    QVAttribute::unpack(map);
}
