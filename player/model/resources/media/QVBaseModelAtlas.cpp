/*
 * Atlas attributes and sprite bookkeeping: width, height and padding floats with defaults, and a
 * sprite list kept in step with the model's children by overriding each add and remove call. File
 * paths derive from the model id, so renaming the model does not move the files.
 */
#include "model/resources/media/QVBaseModelAtlas.h"

#include "model/QVAttributeNames.h"
#include "model/QVAttributeValueOf.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/media/QVMediaPath.h"

namespace {
// Width and height are clamped to 128 to 4096; padding gets no range.
constexpr float kMinimumSide = 128.0f;
constexpr float kMaximumSide = 4096.0f;
constexpr float kDefaultSide = 2048.0f;
constexpr float kDefaultPadding = 4.0f;
}  // namespace

QVBaseModelAtlas::QVBaseModelAtlas(const std::string& name)
    : QVModel(name),
      width_(new QVAttributeFloat("width"_name, this)),
      height_(new QVAttributeFloat("height"_name, this)),
      padding_(new QVAttributeFloat("padding"_name, this)) {
    // Values are set before the ranges, so the defaults of 2048 and 4 already lie inside them.
    width_->setValue(kDefaultSide, true);
    height_->setValue(kDefaultSide, true);
    padding_->setValue(kDefaultPadding, true);
    width_->setRange(kMinimumSide, kMaximumSide);
    height_->setRange(kMinimumSide, kMaximumSide);
}

// Attributes are found by name on the copy; sprites_ is rebuilt as children are added.
QVBaseModelAtlas::QVBaseModelAtlas(const QVBaseModelAtlas& source)
    : QVModel(source),
      width_(attributeAs<QVAttributeFloat>("width")),
      height_(attributeAs<QVAttributeFloat>("height")),
      padding_(attributeAs<QVAttributeFloat>("padding")) {}

void QVBaseModelAtlas::addChild(const std::shared_ptr<QVModel>& child) {
    // The base acts first, then the sprite list, which keeps the two in the same order.
    QVModel::addChild(child);
    sprites_.add(child);
}

void QVBaseModelAtlas::removeChild(const std::shared_ptr<QVModel>& child) {
    QVModel::removeChild(child);
    sprites_.remove(child);
}

void QVBaseModelAtlas::removeAllChildren(int argument) {
    QVModel::removeAllChildren(argument);
    // The list is emptied whatever the argument tells the base.
    sprites_.clear();
}

std::string QVBaseModelAtlas::imagePath() const {
    // For id 7: the data folder joined with "/atlases/atlas_ID", 7 and the "png" extension.
    return QVMediaPath::fileName(QVMediaPath::dataFolder(), "/atlases/atlas_ID", id(), "png");
}

std::string QVBaseModelAtlas::framesPath() const {
    return QVMediaPath::fileName(QVMediaPath::dataFolder(), "/atlases/atlas_ID", id(), "plist");
}

// Read through valueOf rather than the attribute directly.
float QVBaseModelAtlas::getWidth() const { return valueOf(width_); }
float QVBaseModelAtlas::getHeight() const { return valueOf(height_); }
float QVBaseModelAtlas::getPadding() const { return valueOf(padding_); }
