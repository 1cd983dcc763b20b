/*
 * Tests of object models that show a picture. They check that an image object pushes its name onto
 * its sprite container while a background leaves the container's name alone, and that Stick To
 * Edge notifies only on a real change. They also check that an entity proxy puts its own transform
 * attributes ahead of a child entity asset's other attributes and borrows the image of that entity
 * asset's asset, and that a label with no registered font makes no node. Content size comes from
 * the source size of the image's sprite. The PictureModels fixture builds models through each
 * class's create(), and helpers supply a one-sprite 40 by 30 container and an asset that returns a
 * fixed container.
 */
#include <gtest/gtest.h>

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/components/QVModelEntityAsset.h"
#include "model/objects/ObjectTestSupport.h"
#include "model/objects/QVModelObjectBackground.h"
#include "model/objects/QVModelObjectEntityProxy.h"
#include "model/objects/QVModelObjectAsset.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/assets/QVModelAsset.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
#include "support/ControllerTest.h"

namespace {

class PictureModels : public ControllerTest {
protected:
    // Casts the result of T::create() to T with static_pointer_cast, which does no runtime check,
    // so T must be the class that create() really builds.
    template <class T>
    static std::shared_ptr<T> make() {
        return std::static_pointer_cast<T>(T::create());
    }
    // Gives the container a known name so the renaming tests can tell whether the name changed.
    static std::shared_ptr<QVModelSpriteContainer> container(const std::string& name) {
        auto made = make<QVModelSpriteContainer>();
        made->setName(name);
        return made;
    }
};

// An asset that shows a given container.
class PicturedAsset : public QVModelAsset {
public:
    // The container is held for the asset's whole life, so object and proxy models can find an
    // image without loading real media.
    explicit PicturedAsset(std::shared_ptr<QVModelSpriteContainer> picture)
        : QVModelAsset("Pictured"), picture_(std::move(picture)) {}
    // Returning the held container as the idle sprites is what lets getImage and getContentSizeAt
    // on a placed asset reach the 40 by 30 sprite.
    std::shared_ptr<QVModelSpriteContainer> getIdleSprites() const override { return picture_; }

private:
    std::shared_ptr<QVModelSpriteContainer> picture_;
};

// A container of one sprite whose source size is 40 by 30.
std::shared_ptr<QVModelSpriteContainer> pictureOf40By30() {
    auto picture = std::static_pointer_cast<QVModelSpriteContainer>(QVModelSpriteContainer::create());
    auto sprite = QVModel::makeModel<QVModelSprite>("");
    // SourceSize is the only size set on the sprite, so any content size other than 40 by 30 in
    // the tests would have to come from somewhere else.
    sprite->attributeAs<QVAttributeSize>("SourceSize")->setValue(engine::Size(40, 30));
    picture->appendChild(sprite);
    return picture;
}

// Keeps the attributes' order, so whole lists compare with EXPECT_EQ and a failure prints readable
// names instead of pointers.
std::vector<std::string> names(const std::vector<QVBaseAttribute*>& attributes) {
    std::vector<std::string> list;
    for (const QVBaseAttribute* attribute : attributes) list.push_back(attribute->name());
    return list;
}

}  // namespace

TEST_F(PictureModels, RenamingAnImageRenamesItsContainer) {
    auto image = make<QVModelObjectImage>();
    auto picture = container("picture");
    image->setImage(picture);
    EXPECT_EQ(image->getImage(), picture);
    // Once setImage has run, renaming the image also renames the container it holds, so "picture"
    // becomes "Logo".
    image->setName("Logo");
    EXPECT_EQ(picture->name(), "Logo");
}

TEST_F(PictureModels, RenamingABackgroundLeavesItsContainerAlone) {
    auto background = make<QVModelObjectBackground>();
    auto picture = container("sky");
    // The background's picture is set through its image attribute; renaming the background must
    // leave "sky" untouched while getImage still returns the same container.
    background->imageAttribute()->setSprite(picture);
    background->setName("Far");
    EXPECT_EQ(picture->name(), "sky");
    EXPECT_EQ(background->getImage(), picture);
}

TEST_F(PictureModels, StickToEdgeNotifiesOnlyRealChanges) {
    auto image = make<QVModelObjectImage>();
    // Stick To Edge starts true, so setting true again must record nothing, and only the change to
    // false records exactly one event.
    EXPECT_TRUE(image->getStickToEdge());
    RecordingConsumer consumer;
    image->addConsumer(&consumer);
    image->setStickToEdge(true);
    EXPECT_TRUE(consumer.events.empty());
    image->setStickToEdge(false);
    EXPECT_EQ(consumer.events, std::vector<std::string>{"attribute Stick To Edge 0"});
    image->removeConsumer(&consumer);
}

TEST_F(PictureModels, AProxyWithoutEntityAssetListsItsOwnAttributesAndHasNoImage) {
    auto proxy = make<QVModelObjectEntityProxy>();
    // With no entity asset child, the proxy's list must equal the plain QVModel list name for
    // name.
    EXPECT_EQ(names(proxy->attributes()), names(proxy->QVModel::attributes()));
    EXPECT_FALSE(proxy->getEntityAsset());
    EXPECT_FALSE(proxy->getImage());
}

TEST_F(PictureModels, AProxyShowsItsTransformThenTheEntityAssetsOtherAttributes) {
    auto proxy = make<QVModelObjectEntityProxy>();
    auto entity = std::static_pointer_cast<QVModelEntityAsset>(QVModelEntityAsset::create());
    // A bool attribute is made only for a name the entity asset lacks, so the test holds whatever
    // the entity asset already carries.
    for (const char* name : {"Position", "Speed", "Health"})
        if (!entity->hasAttribute(name)) new QVAttributeBool(name, entity.get());
    proxy->appendChild(entity);
    EXPECT_EQ(proxy->getEntityAsset(), entity);

    // Expected order is the proxy's Name, Position, Rotation and Scale, then each entity attribute
    // in its own order minus those four names, so the Position made on the entity is dropped and
    // Speed and Health each appear once.
    std::vector<std::string> expected = {"Name", "Position", "Rotation", "Scale"};
    for (const std::string& name : names(entity->attributes()))
        if (name != "Name" && name != "Position" && name != "Rotation" && name != "Scale") expected.push_back(name);
    const std::vector<QVBaseAttribute*> shown = proxy->attributes();
    EXPECT_EQ(names(shown), expected);
    // The second attribute shown must be the proxy's own Position object, not the entity asset's
    // attribute of the same name.
    EXPECT_EQ(shown[1], static_cast<QVBaseAttribute*>(proxy->positionAttribute()));
    EXPECT_EQ(std::count(expected.begin(), expected.end(), "Speed"), 1);
    EXPECT_EQ(std::count(expected.begin(), expected.end(), "Health"), 1);
    EXPECT_FALSE(proxy->getImage());
}

TEST_F(PictureModels, ALabelWithoutAFontMakesNoNode) {
    auto label = make<QVModelObjectLabel>();
    // fontId is read from the Font text: "font" gives 0, the over-long number gives 0 and "42abc"
    // gives 42 from its leading digits. createLabel still returns null.
    EXPECT_EQ(label->fontId(), 0u);
    EXPECT_EQ(label->createLabel(), nullptr);
    label->fontAttribute()->setValue("font");
    EXPECT_EQ(label->fontId(), 0u);
    EXPECT_EQ(label->createLabel(), nullptr);
    label->fontAttribute()->setValue("99999999999999");
    EXPECT_EQ(label->fontId(), 0u);
    label->fontAttribute()->setValue("42abc");
    EXPECT_EQ(label->fontId(), 42u);
    EXPECT_EQ(label->createLabel(), nullptr);
}

TEST_F(PictureModels, ACustomTextIsCentredWhateverItsAlignment) {
    auto label = make<QVModelObjectLabel>();
    label->alignmentAttribute()->setValue("kCCTextAlignmentLeft");
    EXPECT_EQ(label->effectiveAlignment(), "kCCTextAlignmentLeft");
    // A kCustomVector action makes the effective alignment centred whatever alignment was stored,
    // and the label's content size is 100 by 100 at the time value passed.
    label->actionAttribute()->setValue("kCustomVector");
    EXPECT_EQ(label->effectiveAlignment(), "kCCTextAlignmentCenter");
    EXPECT_EQ(label->getContentSizeAt(5.0f), engine::Size(100.0f, 100.0f));
}

TEST_F(PictureModels, AProxyStillWritesItsOwnAttributes) {
    auto proxy = make<QVModelObjectEntityProxy>();
    auto entity = std::static_pointer_cast<QVModelEntityAsset>(QVModelEntityAsset::create());
    if (!entity->hasAttribute("Speed")) new QVAttributeBool("Speed", entity.get());
    // Keys for both models are installed so packing produces comparable text. The record made
    // before attaching the entity must equal the one made after, because the child adds nothing to
    // what the proxy writes. The empty key table afterwards stops the keys leaking into later
    // tests.
    installKeysOf({proxy, entity});
    const std::string alone = recordText([&](QVMessagePackMap& m) { proxy->pack(m); });
    proxy->appendChild(entity);
    EXPECT_EQ(recordText([&](QVMessagePackMap& m) { proxy->pack(m); }), alone);
    installKeyTable({});
}

TEST_F(PictureModels, TheContentSizeIsTheSourceSizeOfTheImagesFrame) {
    auto image = make<QVModelObjectImage>();
    image->setImage(pictureOf40By30());
    // The time argument, 0.5 here and 0.0 below, leaves the size at the sprite's 40 by 30.
    EXPECT_EQ(image->getContentSizeAt(0.5f), engine::Size(40, 30));

    auto placed = make<QVModelObjectAsset>();
    placed->setAsset(QVModel::makeModel<PicturedAsset>(pictureOf40By30()));
    EXPECT_EQ(placed->getContentSizeAt(0.0f), engine::Size(40, 30));
}

TEST_F(PictureModels, AProxyShowsTheImageOfItsEntityAssetsAsset) {
    auto proxy = make<QVModelObjectEntityProxy>();
    auto entity = std::static_pointer_cast<QVModelEntityAsset>(QVModelEntityAsset::create());
    proxy->appendChild(entity);
    // The proxy has no image until the entity asset is given an asset. After that, getImage
    // returns that asset's idle container itself, compared by pointer.
    EXPECT_FALSE(proxy->getImage());
    auto picture = pictureOf40By30();
    entity->setAsset(QVModel::makeModel<PicturedAsset>(picture));
    EXPECT_EQ(proxy->getImage(), picture);
}
