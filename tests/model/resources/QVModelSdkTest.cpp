/*
 * Tests QVModelSdk. They cover its nine attributes in record order, matching a format against the
 * comma-separated SupportedFormats list, merging the two argument maps, and clone copying values
 * into independent attributes.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeStringMap.h"
#include "model/resources/QVModelSdk.h"

namespace {

// Creates an SDK and sets only its SupportedFormats string.
std::shared_ptr<QVModelSdk> makeSdk(const std::string& formats) {
    auto sdk = modelCast<QVModelSdk>(QVModelSdk::create());
    sdk->attributeAsString("SupportedFormats")->setValue(formats, true);
    return sdk;
}

}  // namespace

TEST(ModelSdk, CreatesItsAttributesInRecordOrder) {
    auto sdk = modelCast<QVModelSdk>(QVModelSdk::create());
    ASSERT_TRUE(sdk);
    const char* names[] = {"Name",     "GroupId",          "SdkId",    "Platform",        "SupportedFormats",
                           "ResourceStrings", "PrivacyPolicyUrl", "FieldMap", "IntegratorArgMap"};
    ASSERT_EQ(sdk->attributeCount(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(sdk->attributeAt(i)->name(), names[i]);
    EXPECT_STREQ(sdk->className(), "QVModelSdk");
    EXPECT_TRUE(sdk->isKindOf(QVModel::staticTypeId()));
    EXPECT_STREQ(sdk->attribute("FieldMap")->className(), "QVAttributeStringMap");
}

TEST(ModelSdk, FormatsMatchTheStartOfAnItem) {
    struct Case {
        const char* formats;
        const char* format;
        bool supported;
    };
    // An item matches when it begins with the format, so "BannerLarge" matches "Banner". A space
    // after a comma blocks the match. An empty list or an empty format never matches. The two
    // "Rewarded" rows show that the order of items changes the result.
    const Case cases[] = {
        {"Banner,Interstitial", "Banner", true},
        {"Banner,Interstitial", "Interstitial", true},
        {"Banner,Interstitial", "Rewarded Video", false},
        {"Banner, Interstitial", "Interstitial", false},
        {"BannerLarge", "Banner", true},
        {"Rewarded,Rewarded Video", "Rewarded Video", false},
        {"Rewarded Video,Rewarded", "Rewarded Video", true},
        {"", "Banner", false},
        {"Banner", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(makeSdk(c.formats)->supportsFormat(c.format), c.supported) << c.formats << " / " << c.format;
}

TEST(ModelSdk, ArgumentsPreferTheFieldMap) {
    auto sdk = makeSdk("");
    sdk->attributeAs<QVAttributeStringMap>("FieldMap")->setValue({{"a", "1"}, {"b", "2"}}, true);
    sdk->attributeAs<QVAttributeStringMap>("IntegratorArgMap")->setValue({{"b", "3"}, {"c", "4"}}, true);
    // Both maps are merged, and for key "b", present in both, the FieldMap value 2 wins over 3.
    EXPECT_EQ(sdk->arguments(), (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}, {"c", "4"}}));
}

// The copy gets a new id and the same values. Changing the source's GroupId afterwards leaves the
// copy at "ads", so the two do not share attributes.
TEST(ModelSdk, ACopyKeepsItsValuesAndBindings) {
    auto sdk = makeSdk("Banner");
    sdk->attributeAsString("GroupId")->setValue("ads", true);
    sdk->attributeAsString("SdkId")->setValue("AdMob", true);
    sdk->attributeAsString("Platform")->setValue("Android", true);
    sdk->attributeAs<QVAttributeStringMap>("FieldMap")->setValue({{"appId", "x"}}, true);
    auto copy = modelCast<QVModelSdk>(sdk->clone(false, false));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->id(), sdk->id());
    EXPECT_EQ(copy->getGroupId(), "ads");
    EXPECT_EQ(copy->getSdkId(), "AdMob");
    EXPECT_EQ(copy->getPlatform(), "Android");
    EXPECT_TRUE(copy->supportsFormat("Banner"));
    EXPECT_EQ(copy->arguments().at("appId"), "x");
    sdk->attributeAsString("GroupId")->setValue("analytics", true);
    EXPECT_EQ(copy->getGroupId(), "ads");
}
