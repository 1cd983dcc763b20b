#pragma once

#include <map>
#include <string>

#include "model/QVModel.h"
#include "model/QVModelIdentity.h"

class QVAttributeString;
class QVAttributeStringMap;

// One advertising or analytics service for one platform: its group ("ads" or
// "analytics"), its id, the ad formats it serves and the settings handed to it
// when it starts. A child of the general settings.
class QVModelSdk : public QVModelIdentity<QVModelSdk, QVModel> {
public:
    static constexpr const char* kClassName = "QVModelSdk";
    static constexpr const char* kDefaultName = "";

    explicit QVModelSdk(const std::string& name);
    QVModelSdk(const QVModelSdk& source);

    std::string getGroupId() const;
    std::string getSdkId() const;
    std::string getPlatform() const;

    // Whether the format starts one of the comma-separated "SupportedFormats"
    // items (no trimming; a mismatch skips to just past the next comma).
    bool supportsFormat(const std::string& format) const;

    // "FieldMap" and then "IntegratorArgMap", by key; "FieldMap" wins a key
    // that both hold.
    std::map<std::string, std::string> arguments() const;

private:
    void bindAttributes();

    QVAttributeString* groupId_ = nullptr;
    QVAttributeString* sdkId_ = nullptr;
    QVAttributeString* platform_ = nullptr;
    QVAttributeString* supportedFormats_ = nullptr;
    QVAttributeString* resourceStrings_ = nullptr;
    QVAttributeString* privacyPolicyUrl_ = nullptr;
    QVAttributeStringMap* fieldMap_ = nullptr;
    QVAttributeStringMap* integratorArgMap_ = nullptr;
};
