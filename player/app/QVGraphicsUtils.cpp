/*
 * Small rendering helpers. A solid-colour sprite is made from a 1 x 1 texture shown over a rect of
 * the requested size. A shared white fallback texture is held by the texture cache under a fixed
 * key. A PCF-shadow check is computed once from the GL vendor and renderer strings.
 */
#include "app/QVGraphicsUtils.h"

#include <GL/glew.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/2d/Sprite.h"
#include "engine/math/Rect.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

using engine::Texture2D;

namespace {

const char kDummyTextureKey[] = "Kestrova Dummy Texture";

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string glString(GLenum name) {
    const GLubyte* text = glGetString(name);
    // glGetString can return null, for example with no current context; the empty string then
    // matches nothing, so the PCF rule allows shadows.
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

engine::Sprite* createSolidColorSprite(const engine::Size& size, const engine::Color4B& colour) {
    engine::Sprite* sprite = engine::Sprite::create();
    const unsigned char pixel[4] = {colour.r, colour.g, colour.b, colour.a};
    auto* texture = new Texture2D();
    texture->initWithData(pixel, sizeof pixel, Texture2D::PixelFormat::RGBA8888, 1, 1, size);
    sprite->setTexture(texture);
    texture->release();
    sprite->setTextureRect(engine::Rect(0.0f, 0.0f, size.width, size.height));
    return sprite;
}

Texture2D* createDummyTexture() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    // A cache hit returns the same texture on every call, so the white image is built only the
    // first time.
    if (Texture2D* texture = cache->getTextureForKey(kDummyTextureKey)) return texture;
    const unsigned char white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                     255, 255, 255, 255, 255, 255, 255, 255};
    auto* image = new engine::Image();
    // The 16 bytes are 2 x 2 pixels of four 8-bit channels each.
    image->initWithRawData(white, sizeof white, 2, 2, 8, false);
    Texture2D* texture = cache->addImage(image, kDummyTextureKey);
    image->release();
    return texture;
}

bool gpuAllowsPcfShadows(const std::string& vendor, const std::string& renderer) {
    // Both tests must hold, case-insensitively: vendor "Intel" with renderer "NVS 3100M" gives
    // false, while Intel with any other renderer, or any vendor with that renderer, gives true.
    return !(lowerCase(vendor).find("intel") != std::string::npos &&
             lowerCase(renderer).find("nvs 3100m") != std::string::npos);
}

bool gpuAllowsPcfShadows() {
    static std::optional<bool> answer;
    // The first answer is cached for the rest of the process, so the first call needs a current GL
    // context; without one the empty strings fix the answer at true.
    if (!answer) answer = gpuAllowsPcfShadows(glString(GL_VENDOR), glString(GL_RENDERER));
    return *answer;
}
