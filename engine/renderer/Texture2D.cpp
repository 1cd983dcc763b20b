/*
 * Creates and configures a GL texture from raw pixels or an Image, mapping the engine's pixel
 * formats to GL format and type through a table. initWithData replaces any earlier texture and
 * resets the mipmap and premultiplied flags; the filtering calls bind to unit 0 and set
 * parameters, and the antialias choice is remembered and reapplied at the next init. The calls
 * other than init do nothing while no texture name exists.
 */
#include "engine/renderer/Texture2D.h"

#include "engine/platform/Log.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/Image.h"

namespace engine {

namespace {

struct FormatInfo {
    Texture2D::PixelFormat format;
    GLenum glFormat;
    GLenum glType;
    int bytesPerPixel;
};

// Searched linearly by formatInfo; AUTO has no row and is mapped to RGBA8888 first.
const FormatInfo kFormats[] = {
    {Texture2D::PixelFormat::RGBA8888, GL_RGBA, GL_UNSIGNED_BYTE, 4},
    {Texture2D::PixelFormat::BGRA8888, GL_BGRA, GL_UNSIGNED_BYTE, 4},
    {Texture2D::PixelFormat::RGB888, GL_RGB, GL_UNSIGNED_BYTE, 3},
    {Texture2D::PixelFormat::RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2},
    {Texture2D::PixelFormat::A8, GL_ALPHA, GL_UNSIGNED_BYTE, 1},
    {Texture2D::PixelFormat::I8, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1},
    {Texture2D::PixelFormat::AI88, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2},
    {Texture2D::PixelFormat::RGBA4444, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 2},
    {Texture2D::PixelFormat::RGB5A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1, 2},
};

const FormatInfo* formatInfo(Texture2D::PixelFormat format) {
    if (format == Texture2D::PixelFormat::AUTO) format = Texture2D::PixelFormat::RGBA8888;
    for (const FormatInfo& f : kFormats)
        if (f.format == format) return &f;
    return nullptr;
}

}  // namespace

Texture2D::~Texture2D() {
    if (name_) gl::deleteTexture(name_);
}

bool Texture2D::initWithData(const void* data, size_t dataLen, PixelFormat format, int pixelsWide,
                             int pixelsHigh, const Size& contentSize) {
    const FormatInfo* info = formatInfo(format);
    // Non-positive dimensions are rejected before the byte count is computed.
    if (!info || pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture2D: unsupported format %d or size %d x %d", static_cast<int>(format), pixelsWide,
                  pixelsHigh);
        return false;
    }
    // For example a 4 x 3 RGB565 texture needs 4 * 3 * 2 = 24 bytes; the product is taken in
    // size_t rather than int.
    size_t needed = static_cast<size_t>(pixelsWide) * static_cast<size_t>(pixelsHigh) *
                    static_cast<size_t>(info->bytesPerPixel);
    // Null data passes: GL then allocates the storage without filling it.
    if (data && dataLen < needed) {
        log("Texture2D: %zu bytes given, %zu needed", dataLen, needed);
        return false;
    }
    // Reinitializing deletes the old texture, so its previous name stops being valid.
    if (name_) gl::deleteTexture(name_);
    glGenTextures(1, &name_);
    gl::bindTexture2D(0, name_);
    // Rows are tightly packed, which 3-byte and odd-width formats need instead of GL's default
    // 4-byte alignment.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(info->glFormat), pixelsWide, pixelsHigh, 0, info->glFormat,
                 info->glType, data);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    contentSize_ = contentSize;
    format_ = info->format;
    hasMipmaps_ = false;
    premultipliedAlpha_ = false;
    // The texture has no mipmaps yet, so the min filter chosen here equals the mag filter.
    applyFilter(antialiased_);
    return true;
}

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->getDataLen() == 0) return false;
    Size size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight()));
    if (!initWithData(image->getData(), image->getDataLen(), PixelFormat::RGBA8888, image->getWidth(),
                      image->getHeight(), size))
        return false;
    // Set after initWithData, which clears the flag.
    premultipliedAlpha_ = image->hasPremultipliedAlpha();
    return true;
}

Size Texture2D::getContentSizeInPixels() const {
    return Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
}

void Texture2D::generateMipmap() {
    if (!name_) return;
    gl::bindTexture2D(0, name_);
    // Only flags the mipmaps; the min filter switches to a mipmap one at the next applyFilter
    // call.
    glGenerateMipmap(GL_TEXTURE_2D);
    hasMipmaps_ = true;
}

void Texture2D::setTexParameters(const TexParams& params) {
    if (!name_) return;
    gl::bindTexture2D(0, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(params.wrapT));
}

void Texture2D::setMaxAnisotropy() {
    if (!name_) return;
    GLfloat largest = 0.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &largest);
    // A driver without anisotropic filtering fails the query and leaves 0, which is no valid setting.
    if (largest < 1.0f) {
        // Clears the error the failed query raised so later error checks do not see it.
        glGetError();
        return;
    }
    gl::bindTexture2D(0, name_);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, largest);
}

void Texture2D::setAntiAliasTexParameters() {
    applyFilter(true);
}

void Texture2D::setAliasTexParameters() {
    applyFilter(false);
}

void Texture2D::applyFilter(bool antialias) {
    // Stored even without a texture name, so a later init still applies it.
    antialiased_ = antialias;
    if (!name_) return;
    gl::bindTexture2D(0, name_);
    GLint mag = antialias ? GL_LINEAR : GL_NEAREST;
    // With mipmaps the nearest level is used: antialiasing gives LINEAR_MIPMAP_NEAREST, otherwise
    // NEAREST_MIPMAP_NEAREST.
    GLint min = hasMipmaps_ ? (antialias ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST) : mag;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
}

}  // namespace engine
