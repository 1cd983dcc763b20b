/*
 * Builds the shop screen, reached from the menu's "SHOP" button, and a splash screen reached from
 * the shop. It also adds the meadow HUD's stick and swipe controls. The shop holds the total
 * coins, a back button, buy and use buttons sharing one Shield powerup, a lock button leading to a
 * "World Two" screen, a music switch, and a selector of two characters with an unlock button.
 * Screens are linked with QVGameBuilder::lead, from a button's or observer's port to the target
 * screen. This gives the route menu → shop → splash, and then back to the menu on a timeout.
 */
#include "QVSampleShop.h"

#include <string>

#include "QVGameBuilder.h"
#include "QVMediaImage.h"
#include "QVSampleCharacter.h"
#include "QVSampleObjects.h"
#include "QVSampleUnits.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeUInt.h"
#include "model/objects/QVModelObjectImage.h"
#include "model/objects/QVModelObjectLabel.h"
#include "model/objects/buttons/QVModelObjectButtonPowerup.h"
#include "model/objects/buttons/QVModelObjectButtonPurchase.h"
#include "model/objects/buttons/QVModelObjectButtonSwitch.h"
#include "model/objects/buttons/QVModelObjectLockButton.h"
#include "model/objects/controls/QVModelObjectCharacterSelector.h"
#include "model/objects/controls/QVModelObjectEventObserver.h"
#include "model/objects/controls/QVModelObjectManipulator.h"
#include "model/objects/controls/QVModelObjectSwipeControl.h"
#include "model/objects/screens/QVModelScreen.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/assets/QVModelAssetCharacter.h"
#include "model/resources/assets/QVModelAssetPowerup.h"
#include "model/resources/media/QVModelFont.h"

namespace {

using Colour = QVMediaImage::Colour;
using Layout = QVSampleShop::Layout;
using Faces = QVSampleShop::Faces;

// Each setter looks up an attribute by name and type and sets its value. The lookup is
// dereferenced directly, so the name must exist on the model with that type.
void setList(QVModel& model, const std::string& attribute, const std::string& value) {
    model.attributeAs<QVAttributeStringList>(attribute)->setValue(value, true);
}

void setNumber(QVModel& model, const std::string& attribute, float value) {
    model.attributeAs<QVAttributeFloat>(attribute)->setValue(value, true);
}

void setFlag(QVModel& model, const std::string& attribute, bool value) {
    model.attributeAs<QVAttributeBool>(attribute)->setValue(value, true);
}

// A button of a kind, with its face, on the screen.
template <class Button>
std::shared_ptr<Button> button(QVGameBuilder& game, QVModelScreen& screen, const std::string& name,
                               const engine::Vec2& position, QVMediaImage face) {
    // Makes a button of any kind, gives it a picture registered under the button's own name, turns
    // off edge sticking, places it and appends it to the screen.
    auto made = QVModel::makeModel<Button>(name);
    made->setImage(game.addPicture(name, std::move(face)));
    made->setStickToEdge(false);
    made->setPosition(position);
    screen.appendChild(made);
    return made;
}

// Every shop face is 90 high and 240 wide unless a width is given. The back button uses 160, and
// the unlock face uses 200.
QVMediaImage face(Colour fill, const std::string& text, int width = 240) {
    return QVMediaImage::button(width, 90, fill, text);
}

// The wallet, named by a caption before it.
void addCoins(QVGameBuilder& game, QVModelScreen& shop) {
    shop.appendChild(QVSampleObjects::caption(game, "COINS", {Layout::kCoinsCaptionX, Layout::kCoinsY}));
    auto text = QVSampleObjects::label(game, "Shop Coins", "kScoreVector", {Layout::kCoinsX, Layout::kCoinsY});
    // Unlike the HUD's coins, this label shows the global total of coins, not the current world's
    // current score.
    text->worldAttribute()->setValue("kGlobal", true);
    text->scoreTypeAttribute()->setValue("kScoreCoins", true);
    text->amountAttribute()->setValue("kScoreTotal", true);
    shop.appendChild(text);
}

// A character whose strip icon is one picture.
std::shared_ptr<QVModelAssetCharacter> character(QVGameBuilder& game, const std::string& name, Colour colour,
                                                 const std::string& method, float price) {
    // The character asset carries its purchase method and price. A square framed icon of kIconSide
    // becomes the one image of its default animation. Only the asset is registered with the game
    // here.
    auto asset = QVModel::makeModel<QVModelAssetCharacter>(name);
    setList(*asset, "Purchase Method", method);
    setNumber(*asset, "Price", price);
    auto icon = QVModel::makeModel<QVModelObjectImage>(name + " Icon");
    constexpr int side = static_cast<int>(Layout::kIconSide);
    icon->setImage(game.addPicture(name + " Icon", QVMediaImage::framed(side, side, colour, {255, 255, 255, 255}, 4)));
    icon->setStickToEdge(false);
    auto animation = QVModel::makeModel<QVModelAnimation>(name + " Look");
    animation->appendChild(icon);
    asset->attributeAs<QVAttributeAnimation>("Default Animation")->setModel(animation);
    game.addModel(asset);
    return asset;
}

void addSelector(QVGameBuilder& game, QVModelScreen& shop) {
    // The Runner is free and is equipped and armed by the character and unit samples. The Knight
    // costs kKnightPrice in in-game currency and gets neither.
    auto runner = character(game, "Runner", {70, 160, 230, 255}, "kFree", 0.0f);
    QVSampleCharacter::equip(game, *runner);
    QVSampleUnits::arm(game, *runner);
    // The returned asset is not kept, but character() has already registered it.
    character(game, "Knight", {200, 60, 60, 255}, "kInGameCurrency", Layout::kKnightPrice);
    auto selector = QVModel::makeModel<QVModelObjectCharacterSelector>("Characters");
    selector->setPosition({Layout::kSelectorX, Layout::kSelectorY});
    selector->setScale({4.0f, 1.5f});
    selector->spread()->setValue(Layout::kSpread, true);
    setNumber(*selector, "Label Vertical Spacing", Layout::kLabelSpacing);
    // The selector names the game's font by its model id, written as a string.
    setList(*selector, "Label Name", std::to_string(game.font()->id()));
    setFlag(*selector, "Label Visibility", true);
    // The unlock button: one part, under the strip.
    auto unlockFace = QVModel::makeModel<QVModelObjectImage>("Unlock Face");
    unlockFace->setImage(game.addPicture("Unlock Face", face({230, 180, 40, 255}, "UNLOCK", 200)));
    unlockFace->setStickToEdge(false);
    unlockFace->setPosition({0.0f, Layout::kUnlockY});
    auto unlock = QVModel::makeModel<QVModelAnimation>("Unlock Button");
    unlock->appendChild(unlockFace);
    // The animation holding the face becomes the selector's unlock button. The face is placed
    // kUnlockY from the selector's origin on y.
    selector->unlockButton()->setModel(unlock);
    shop.appendChild(selector);
}

void addShopButtons(QVGameBuilder& game, QVModelScreen& shop) {
    auto shield = QVModel::makeModel<QVModelAssetPowerup>("Shield");
    game.addModel(shield);
    auto buy = button<QVModelObjectButtonPurchase>(game, shop, "Buy Shield", {Layout::kBuyX, Layout::kBuyY},
                                                   face(Faces::kBuy, "BUY SHIELD"));
    // The buy button and the use button both name the Shield asset by its id, so the shields
    // bought are the ones used.
    buy->powerupSelection()->setValue(std::to_string(shield->id()), true);
    setList(*buy, "Type", "kPurchasePowerup");
    setList(*buy, "Purchase Method", "kInGameCurrency");
    setNumber(*buy, "Price", Layout::kShieldPrice);
    // Each purchase costs kShieldPrice in in-game currency and gives one shield.
    setNumber(*buy, "Quantity", 1.0f);
    auto use = button<QVModelObjectButtonPowerup>(game, shop, "Use Shield", {Layout::kUseX, Layout::kUseY},
                                                  face(Faces::kUse, "USE SHIELD"));
    use->powerupSelection()->setValue(std::to_string(shield->id()), true);
    // The count of shields, under the button, as large as the other texts.
    use->attributeAs<QVAttributeFloat>("Label Scale")->setValue(Layout::kCountScale, true);

    // The lock's price of 10 matches the "LOCKED 10" text drawn on its locked face.
    auto lock = button<QVModelObjectLockButton>(game, shop, "World Two Lock", {Layout::kLockX, Layout::kLockY},
                                                face(Faces::kWorldTwo, "WORLD TWO"));
    lock->attributeAs<QVAttributeSprite>("Locked Image")
        ->setSprite(game.addPicture("World Two Locked", face(Faces::kLocked, "LOCKED 10")));
    setList(*lock, "Unlock", "kInGameCurrency");
    lock->price()->setValue(10.0f, true);
    // Auto-lock is turned off and "Auto Follow" is set. The lock's port leads to World Two, whose
    // only object is a back button.
    lock->autoLock()->setValue(false, true);
    setFlag(*lock, "Auto Follow", true);
    auto worldTwo = game.addScreen("World Two", "World Two");
    game.addButton(*worldTwo, "World Two Back", "kBackButton", {568.0f, 320.0f}, face(Faces::kBack, "WORLD 2"));
    QVGameBuilder::lead(*lock->getPort(), *worldTwo);

    // Its pressed face stands for off.
    auto toggle = button<QVModelObjectButtonSwitch>(game, shop, "Music Switch", {Layout::kSwitchX, Layout::kSwitchY},
                                                    face(Faces::kSwitchOn, "SWITCH ON"));
    // The switch's selected image is the off face, so the plain face shows on and the selected
    // state shows off.
    toggle->attributeAs<QVAttributeSprite>("Image Selected")
        ->setSprite(game.addPicture("Music Switch Off", face(Faces::kSwitchOff, "SWITCH OFF")));
}

void addSplash(QVGameBuilder& game, QVModelScreen& shop, QVModelScreen& menu) {
    auto splash = game.addScreen("Splash", "Splash");
    auto title = QVModel::makeModel<QVModelObjectImage>("Splash Title");
    title->setImage(game.addPicture("Splash Title", QVMediaImage::button(600, 200, {240, 120, 40, 255}, "SPLASH")));
    title->setStickToEdge(false);
    title->setPosition({568.0f, 320.0f});
    splash->appendChild(title);
    auto observer = QVModel::makeModel<QVModelObjectEventObserver>("Splash Timeout");
    setList(*observer, "Event Type", "kTimeout");
    // After kSplashMilliseconds, the observer's redirect port sends the splash screen back to the
    // menu passed in.
    observer->attributeAs<QVAttributeUInt>("Time")->setValue(Layout::kSplashMilliseconds, true);
    QVGameBuilder::lead(*observer->getRedirectPort(), menu);
    splash->appendChild(observer);
    // The shop's "To Splash" button is the only way to reach the splash screen built here.
    auto toSplash = game.addButton(shop, "To Splash", "", {Layout::kSplashX, Layout::kSplashY},
                                   face(Faces::kSplash, "SPLASH"));
    QVGameBuilder::lead(*toSplash->getPort(), *splash);
}

}  // namespace

// Each shop part is built on the new screen before the menu's "SHOP" button is added and led to
// it.
void QVSampleShop::add(QVGameBuilder& game, QVModelScreen& menu) {
    auto shop = game.addScreen("Shop", "Shop");
    addCoins(game, *shop);
    game.addButton(*shop, "Shop Back", "kBackButton", {Layout::kBackX, Layout::kBackY}, face(Faces::kBack, "BACK", 160));
    addShopButtons(game, *shop);
    addSelector(game, *shop);
    addSplash(game, *shop, menu);
    auto toShop = game.addButton(menu, "Shop", "", {Layout::kShopX, Layout::kShopY}, face({200, 160, 40, 255}, "SHOP"));
    QVGameBuilder::lead(*toShop->getPort(), *shop);
}

// Adds the meadow HUD's touch controls. The stick is placed and scaled with sensitivity 1, then
// handed to QVSampleCharacter::addStick with the HUD. The swipe control is appended to the HUD
// directly at (568, 380), scaled 6 by 3.
void QVSampleShop::addHudControls(QVGameBuilder& game, QVModelScreen& hud) {
    auto stick = QVModel::makeModel<QVModelObjectManipulator>("Meadow Stick");
    using Stick = QVSampleShop::HudStick;
    stick->setPosition({Stick::kX, Stick::kY});
    stick->setScale({Stick::kScale, Stick::kScale});
    stick->sensitivity()->setValue(1.0f, true);
    QVSampleCharacter::addStick(game, hud, stick);
    auto swipe = QVModel::makeModel<QVModelObjectSwipeControl>("Meadow Swipe");
    swipe->setPosition({568.0f, 380.0f});
    swipe->setScale({6.0f, 3.0f});
    hud.appendChild(swipe);
}
