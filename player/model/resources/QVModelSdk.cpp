/*
 * Gives an SDK model six string attributes and two string-map attributes. The name constructor
 * creates them from the two name tables; both constructors then look them up by name through
 * bindAttributes. That way, the member pointers come from the same lookup whether the model was
 * built or copied. Text getters go through textOf. supportsFormat scans the comma-separated format
 * text one character at a time, and arguments merges the two maps.
 */
#include "model/resources/QVModelSdk.h"

#include "model/QVAttributeNames.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeStringMap.h"

namespace {

// The constructor creates one attribute per name here and bindAttributes looks up the same names,
// so a name added here also needs a member and a line there.
const char* const kStringAttributes[] = {"GroupId",           "SdkId",           "Platform",
                                         "SupportedFormats",  "ResourceStrings", "PrivacyPolicyUrl"};
const char* const kMapAttributes[] = {"FieldMap", "IntegratorArgMap"};

// A null attribute yields an empty string rather than being dereferenced, which covers a copy that
// lacks the attribute.
std::string textOf(const QVAttributeString* attribute) { return attribute ? attribute->value() : std::string(); }

}  // namespace

QVModelSdk::QVModelSdk(const std::string& name) : QVModelIdentity(name) {
    for (const char* attribute : kStringAttributes) new QVAttributeString(QVAttributeNames::intern(attribute), this);
    for (const char* attribute : kMapAttributes) new QVAttributeStringMap(QVAttributeNames::intern(attribute), this);
    // Binding runs after creation, so the name constructor fills its pointers by the same lookup
    // the copy constructor uses.
    bindAttributes();
}

QVModelSdk::QVModelSdk(const QVModelSdk& source) : QVModelIdentity(source) { bindAttributes(); }

void QVModelSdk::bindAttributes() {
    groupId_ = attributeAsString("GroupId");
    sdkId_ = attributeAsString("SdkId");
    platform_ = attributeAsString("Platform");
    supportedFormats_ = attributeAsString("SupportedFormats");
    resourceStrings_ = attributeAsString("ResourceStrings");
    privacyPolicyUrl_ = attributeAsString("PrivacyPolicyUrl");
    fieldMap_ = attributeAs<QVAttributeStringMap>("FieldMap");
    integratorArgMap_ = attributeAs<QVAttributeStringMap>("IntegratorArgMap");
}

std::string QVModelSdk::getGroupId() const { return textOf(groupId_); }
std::string QVModelSdk::getSdkId() const { return textOf(sdkId_); }
std::string QVModelSdk::getPlatform() const { return textOf(platform_); }

// Walk for "banner,video" and format "vid": 'b' differs, so skipping runs until the comma. Then
// 'v', 'i' and 'd' match, the count reaches 3, and the result is true. "ban" also matches, as a
// prefix of "banner". An empty format returns false before format[0] is read.
bool QVModelSdk::supportsFormat(const std::string& format) const {
    if (format.empty()) return false;
    bool skipping = false;
    std::size_t matched = 0;
    for (char c : textOf(supportedFormats_)) {
        if (skipping) {
            if (c == ',') skipping = false;
            continue;
        }
        if (c == format[matched]) {
            if (++matched == format.size()) return true;
            continue;
        }
        // A mismatch resets the count, so a partial match in one item never carries over into the
        // next.
        skipping = true;
        matched = 0;
    }
    return false;
}

std::map<std::string, std::string> QVModelSdk::arguments() const {
    std::map<std::string, std::string> result;
    // std::map::insert leaves an existing key alone, so the map listed first wins any shared key;
    // a null map is skipped.
    for (const QVAttributeStringMap* map : {fieldMap_, integratorArgMap_})
        if (map) result.insert(map->value().begin(), map->value().end());
    return result;
}
