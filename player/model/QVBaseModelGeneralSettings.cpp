/*
 * Holds a game's general settings as one model. The constructor makes each attribute of the row
 * table with its starting value, keeps typed pointers to the ones it reads, and sets the default
 * design size. Besides its attributes, the model keeps text values per platform and key, written
 * under one record key and read back through key ids. Reading a record also moves the model id
 * counter past every id in use. It also restores the default design size when the record's size is
 * zero.
 */
#include "model/QVBaseModelGeneralSettings.h"

#include <algorithm>

#include "model/QVAttributeString.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVModelController.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeFrameEdgeState.h"
#include "model/attributes/QVAttributeKey.h"
#include "model/attributes/QVAttributeRect.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/attributes/QVAttributeUInt.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/QVModelSdk.h"

namespace {

// Chooses the attribute class that createAttribute builds for a row.
enum class Kind { Text, UnsignedNumber, Orientation, EdgeState, ScreenAdjustment, Number, Flag, Rectangle, Size, Image, Key };

struct AttributeRow {
    const char* name;
    Kind kind;
    // The constructed value where it differs from the attribute class's own.
    long long number = 0;
    const char* text = "";
};

// One row per attribute, in record order.
const AttributeRow kAttributes[] = {
    {.name = "ZR Version", .kind = Kind::Text},
    {.name = "Last ID", .kind = Kind::UnsignedNumber},
    {.name = "Orientation", .kind = Kind::Orientation},
    {.name = "Edge 0", .kind = Kind::EdgeState},
    {.name = "Edge 1", .kind = Kind::EdgeState},
    {.name = "Edge 2", .kind = Kind::EdgeState},
    {.name = "Edge 3", .kind = Kind::EdgeState},
    {.name = "Screen Adjustment", .kind = Kind::ScreenAdjustment, .number = 3},
    {.name = "Game Angle Direction", .kind = Kind::Number},
    {.name = "Use Encryption", .kind = Kind::Flag, .number = 0},
    {.name = "Scenes Randomized", .kind = Kind::Flag, .number = 1},
    {.name = "Object Frame", .kind = Kind::Rectangle},
    {.name = "Design Size", .kind = Kind::Size},
    {.name = "Score Type", .kind = Kind::Text, .text = "Distance"},
    {.name = "Share Screen", .kind = Kind::Text, .text = "Game Field Screen"},
    {.name = "Version Number", .kind = Kind::Text, .text = "1.0"},
    {.name = "Application Name", .kind = Kind::Text, .text = "Untitled"},
    {.name = "Comments", .kind = Kind::Text, .text = "add comments here"},
    {.name = "Reset text",
     .kind = Kind::Text,
     .text = "PLEASE NOTE:  You are about to reset all your game progress and start completely over.  "
             "Are you sure you want to do that?"},
    {.name = "Not Enough Currency Text", .kind = Kind::Text, .text = "Sorry, you don't have enough currency!"},
    {.name = "Build Date", .kind = Kind::Text},
    {.name = "User ID", .kind = Kind::Text},
    // The window icon stays out of the texture atlas.
    {.name = "Icon", .kind = Kind::Image, .number = 1},
    // Key values of the game data: a printable key is its upper-case character,
    // any other key 0x01000000 plus a small number (0x12 to 0x15 are the arrows).
    {.name = "Move Up Key", .kind = Kind::Key, .number = 0x01000013},
    {.name = "Move Down Key", .kind = Kind::Key, .number = 0x01000015},
    {.name = "Move Left Key", .kind = Kind::Key, .number = 0x01000012},
    {.name = "Move Right Key", .kind = Kind::Key, .number = 0x01000014},
    {.name = "Motor CW Key", .kind = Kind::Key, .number = 'X'},
    {.name = "Motor CCW Key", .kind = Kind::Key, .number = 'Z'},
    {.name = "Rotate Left Key", .kind = Kind::Key, .number = ','},
    {.name = "Rotate Right Key", .kind = Kind::Key, .number = '.'},
    {.name = "Shoot Key", .kind = Kind::Key, .number = ' '},
    {.name = "Jump Key", .kind = Kind::Key, .number = 'J'},
    {.name = "Network Order", .kind = Kind::Text},
    {.name = "Fullscreen", .kind = Kind::Flag, .number = 0},
};

// Creates the attribute of a row on its owner with the row's constructed value,
// set silently and within the attribute's bounds.
void createAttribute(const AttributeRow& row, QVModel* owner) {
    using Settings = QVBaseModelGeneralSettings;
    // Each attribute joins the owner through its constructor and the owner deletes it, so the new
    // pointer is kept only to set a starting value.
    switch (row.kind) {
    case Kind::Text:
        (new QVAttributeString(row.name, owner))->setValue(row.text, true);
        break;
    case Kind::UnsignedNumber:
        // Kinds with no starting value keep their class's own value, here and for the other plain
        // constructions below.
        new QVAttributeUInt(row.name, owner);
        break;
    case Kind::Orientation:
        new Settings::QVAttributeOrientation(row.name, owner);
        break;
    case Kind::EdgeState:
        new QVAttributeFrameEdgeState(row.name, owner);
        break;
    case Kind::ScreenAdjustment:
        (new Settings::QVAttributeScreenAdjustment(row.name, owner))->setIntValue(std::int32_t(row.number), true);
        break;
    case Kind::Number:
        new QVAttributeFloat(row.name, owner);
        break;
    case Kind::Flag:
        (new QVAttributeBool(row.name, owner))->setValue(row.number != 0, true);
        break;
    case Kind::Rectangle:
        new QVAttributeRect(row.name, owner);
        break;
    case Kind::Size:
        new QVAttributeSize(row.name, owner);
        break;
    case Kind::Image:
        (new QVAttributeSprite(row.name, owner))->setExcludedFromAtlasState(row.number != 0);
        break;
    case Kind::Key:
        (new QVAttributeKey(row.name, owner))->setValue(std::int32_t(row.number), true);
        break;
    }
}

// The record key of the platform values map, registered along with the other key names.
constexpr const char* kPlatformValuesKey = "platformSpecificValues";

}  // namespace

QVBaseModelGeneralSettings::QVBaseModelGeneralSettings(const std::string& name) : QVModel(name) {
    // Rows are made on this model in table order. A repeated name would fail with the model's
    // duplicate-name error.
    for (const AttributeRow& row : kAttributes) createAttribute(row, this);
    // Binding must follow creation. The getters use the bound pointers without a null check, so
    // each bound name must stay in kAttributes with the class the binding asks for.
    bindAttributes();
    // This comes after binding, since setDesignSize writes through designSize_. unpack puts the
    // same size back when a record's size is zero.
    setDesignSize(640.0f, 1136.0f);
}

// Rows such as the edges, keys and icon get no pointer here.
void QVBaseModelGeneralSettings::bindAttributes() {
    zrVersion_ = attributeAs<QVAttributeString>("ZR Version");
    lastId_ = attributeAs<QVAttributeUInt>("Last ID");
    orientation_ = attributeAs<QVAttributeOrientation>("Orientation");
    screenAdjustment_ = attributeAs<QVAttributeScreenAdjustment>("Screen Adjustment");
    gameAngleDirection_ = attributeAs<QVAttributeFloat>("Game Angle Direction");
    designSize_ = attributeAs<QVAttributeSize>("Design Size");
    scoreType_ = attributeAs<QVAttributeString>("Score Type");
    shareScreen_ = attributeAs<QVAttributeString>("Share Screen");
    applicationName_ = attributeAs<QVAttributeString>("Application Name");
    resetText_ = attributeAs<QVAttributeString>("Reset text");
    notEnoughCurrencyText_ = attributeAs<QVAttributeString>("Not Enough Currency Text");
    userId_ = attributeAs<QVAttributeString>("User ID");
    fullscreen_ = attributeAs<QVAttributeBool>("Fullscreen");
}

// Each getter reads through its bound pointer, so it relies on the binding having found the
// attribute.
const std::string& QVBaseModelGeneralSettings::zrVersion() const { return zrVersion_->value(); }
std::uint32_t QVBaseModelGeneralSettings::lastId() const { return lastId_->value(); }
std::int32_t QVBaseModelGeneralSettings::orientation() const { return orientation_->value(); }
std::int32_t QVBaseModelGeneralSettings::screenAdjustment() const { return screenAdjustment_->value(); }
float QVBaseModelGeneralSettings::gameAngleDirection() const { return gameAngleDirection_->value(); }
bool QVBaseModelGeneralSettings::fullscreen() const { return fullscreen_->value(); }
const engine::Size& QVBaseModelGeneralSettings::designSize() const { return designSize_->value(); }
const std::string& QVBaseModelGeneralSettings::scoreType() const { return scoreType_->value(); }
const std::string& QVBaseModelGeneralSettings::shareScreen() const { return shareScreen_->value(); }
const std::string& QVBaseModelGeneralSettings::applicationName() const { return applicationName_->value(); }
const std::string& QVBaseModelGeneralSettings::resetText() const { return resetText_->value(); }
const std::string& QVBaseModelGeneralSettings::notEnoughCurrencyText() const {
    return notEnoughCurrencyText_->value();
}
const std::string& QVBaseModelGeneralSettings::userId() const { return userId_->value(); }

void QVBaseModelGeneralSettings::setDesignSize(float width, float height) {
    designSize_->setValue(engine::Size(width, height));
}

std::optional<std::string> QVBaseModelGeneralSettings::platformSpecificValue(const std::string& platform,
                                                                             const std::string& key) const {
    // A missing platform gives no value, while a present platform without the key gives an empty
    // string. With only "ios" held, a lookup for "android" gives nullopt and an unknown key under
    // "ios" gives "".
    auto values = platformValues_.find(platform);
    if (values == platformValues_.end()) return std::nullopt;
    auto text = values->second.find(key);
    return text == values->second.end() ? std::string() : text->second;
}

std::shared_ptr<QVModelSdk> QVBaseModelGeneralSettings::findSdk(const std::string& platform,
                                                                 const std::string& groupId,
                                                                 const std::string& sdkId) const {
    // A null attribute never matches, so an SDK child lacking any of the three texts is passed
    // over.
    auto textIs = [](const QVModel& model, const char* name, const std::string& expected) {
        const QVAttributeString* attribute = model.attributeAsString(name);
        return attribute && attribute->value() == expected;
    };
    // Children are searched in order and the first matching SDK child is returned. A non-SDK child
    // is skipped even when its texts match.
    for (const auto& child : children()) {
        if (!child->isKindOf(QVModelSdk::staticTypeId())) continue;
        if (textIs(*child, "Platform", platform) && textIs(*child, "GroupId", groupId) &&
            textIs(*child, "SdkId", sdkId))
            return std::static_pointer_cast<QVModelSdk>(child);
    }
    return nullptr;
}

// --- Records ---

void QVBaseModelGeneralSettings::registerKeys() const {
    QVModel::registerKeys();
    // Registers every platform and key name so that pack can write it, along with the map's own
    // record key.
    registerKeyName(kPlatformValuesKey);
    for (const auto& [platform, values] : platformValues_) {
        for (const auto& entry : values) registerKeyName(entry.first);
        registerKeyName(platform);
    }
}

// The platform values are written even when there are none. Platform and key
// names are key names of the key table.
void QVBaseModelGeneralSettings::pack(QVMessagePackMap& map) const {
    QVModel::pack(map);
    // Inner maps are built in the outer map's zone, and a platform with no values still writes an
    // empty map.
    QVMessagePackMap platforms(map.zone());
    for (const auto& [platform, values] : platformValues_) {
        QVMessagePackMap texts(map.zone());
        for (const auto& [key, text] : values) texts.setString(key, text);
        platforms.setMap(platform, texts);
    }
    // On reading, readPlatformValues ignores an empty map written here and keeps the values it
    // holds.
    map.setMap(kPlatformValuesKey, platforms);
}

void QVBaseModelGeneralSettings::unpack(const QVMessagePackMap& map) {
    // The base part is read first and the platform values second. The checks below read the
    // attributes as they stand after both.
    QVModel::unpack(map);
    readPlatformValues(map);
    // A record without "Last ID" (or one read before the key table exists) must not
    // let new models take ids that loaded models already carry.
    QVModelController* controller = QVModelController::shared();
    // With Last ID 120 and loaded models up to 57, the counter becomes 120. With Last ID 0 it
    // becomes 57.
    controller->setModelIdCounter(std::max(lastId(), controller->highestRegisteredId()));
    // Only a size that is zero in both dimensions is replaced; 0 by 500 stays as it is.
    if (designSize().width == 0.0f && designSize().height == 0.0f) setDesignSize(640.0f, 1136.0f);
}

// An absent or empty "platformSpecificValues" keeps the values held so far; any
// other replaces them all, once every entry has been read.
void QVBaseModelGeneralSettings::readPlatformValues(const QVMessagePackMap& map) {
    QVMessagePackMap platforms;
    if (!map.getMap(kPlatformValuesKey, platforms) || platforms.empty()) return;
    PlatformValues read;
    for (const auto& [platformId, object] : platforms.entries()) {
        QVMessagePackMap texts;
        texts.addEntries(object);
        // Record keys are key ids, turned back into names through the key table. A platform whose
        // map is empty still gets an empty entry.
        auto& values = read[keyNameForId(platformId)];
        // Each text is converted with toString, and a repeated key name keeps the later text.
        for (const auto& [keyId, text] : texts.entries()) values[keyNameForId(keyId)] = QVMessagePackMap::toString(text);
    }
    platformValues_ = std::move(read);
}
