/*
 * Collision data of a 2D asset: the shape attribute holds a polygon model, and the text "Collision
 * Group" attribute is parsed into a cached 32-bit id. The cache is refreshed after a whole record
 * is unpacked and whenever that attribute reports a change, so getCollisionGroupId never parses
 * text itself. A polygon is only created when ensureCollisionShape is called.
 */
#include "model/resources/assets/QVModelAsset.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "base/debugLog.h"
#include "model/QVAttributeNames.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeShape.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "model/resources/shapes/QVModelPolygon.h"

namespace {

// Leading blanks, an optional sign and digits, as the C library reads an integer;
// anything after the digits is ignored. None when there are no digits or the
// number does not fit.
std::optional<std::int32_t> readLeadingNumber(const std::string& text) {
    // from_chars skips no blanks, so they are stepped over by hand; the cast to unsigned char
    // keeps isspace defined for bytes above 127.
    const char* begin = text.data();
    const char* end = begin + text.size();
    while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    // from_chars takes a minus sign but no plus sign.
    if (begin != end && *begin == '+') {
        ++begin;
        // After a plus, from_chars would still accept a minus, so "+-5" would read as -5; it is
        // refused instead.
        if (begin != end && *begin == '-') return std::nullopt;
    }
    std::int32_t value = 0;
    // Stops at the first non-digit: " 42abc" gives 42, "+7" gives 7, "abc" and "3000000000" (out
    // of int32 range) give none.
    if (std::from_chars(begin, end, value).ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

// The group id stays 0 until unpack or a change of the group attribute sets it.
QVModelAsset::QVModelAsset(const std::string& name)
    : QVModelIdentity(name),
      collisionShape_(new QVAttributeShape("Collision Shape"_name, this)),
      collisionGroup_(new QVAttributeStringList("Collision Group"_name, this)) {}

// Attribute pointers are looked up by name on this copy rather than taken from the source; the
// parsed id is copied, not re-parsed.
QVModelAsset::QVModelAsset(const QVModelAsset& source)
    : QVModelIdentity(source),
      collisionShape_(attributeAs<QVAttributeShape>("Collision Shape")),
      collisionGroup_(attributeAs<QVAttributeStringList>("Collision Group")),
      collisionGroupId_(source.collisionGroupId_) {}

void QVModelAsset::unpack(const QVMessagePackMap& map) {
    // The base fills the attributes first, so the group text read next is the record's.
    QVModelCompound::unpack(map);
    updateCollisionGroupId();
}

void QVModelAsset::attributeChanged(QVBaseAttribute* attribute, int changeKind) {
    QVModelCompound::attributeChanged(attribute, changeKind);
    // Only a change to the group attribute re-parses; other attributes leave the id alone.
    if (attribute && attribute == collisionGroup_) updateCollisionGroupId();
}

std::shared_ptr<QVModelPolygon> QVModelAsset::getCollisionShape() const {
    // Null both when no shape attribute was found and when it holds no polygon yet.
    return collisionShape_ ? collisionShape_->model() : nullptr;
}

bool QVModelAsset::hasValidCollisionShape(float scaleX, float scaleY) const {
    std::shared_ptr<QVModelPolygon> shape = getCollisionShape();
    return shape && !shape->isEmpty() && shape->canCreateShape(scaleX, scaleY);
}

// Does nothing without a shape attribute. The polygon is created only on the first call; every
// call adds one more default shape to it.
void QVModelAsset::ensureCollisionShape(const engine::Size& size, const engine::Vec2& offset) {
    if (!collisionShape_) return;
    if (!collisionShape_->model()) collisionShape_->setModel(QVModelController::shared()->createPolygon());
    collisionShape_->model()->addDefaultShape(size, offset);
}

void QVModelAsset::setCollisionBoxFromSprites(const std::shared_ptr<QVModelSpriteContainer>& sprites) {
    if (!sprites) return;
    // Size is the frame at time 0.0; a null container leaves the shape untouched.
    ensureCollisionShape(sprites->getFrameSizeAt(0.0f), sprites->offset());
}

std::int32_t QVModelAsset::parseCollisionGroup(const std::string& text) {
    // Same parse as the cached id but silent: "12 blue" gives 12, "blue" gives 0.
    return readLeadingNumber(text).value_or(0);
}

void QVModelAsset::updateCollisionGroupId() {
    if (!collisionGroup_) return;
    const std::string& text = collisionGroup_->value();
    const std::optional<std::int32_t> number = readLeadingNumber(text);
    // A new asset's group is empty: that is 0 without a word.
    if (!number && !text.empty())
        debugLog("[QVModelAsset] collision group \"%s\" of \"%s\" is not a 32-bit number - using 0", text.c_str(),
                 name().c_str());
    // Empty text gives 0 with no log; "x1" logs and gives 0.
    collisionGroupId_ = number.value_or(0);
}
