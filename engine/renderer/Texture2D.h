#pragma once

#include <cstddef>

#include <GL/glew.h>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"

namespace engine {

class Image;

// One GL texture and what the sprites need to know of it.
class Texture2D : public Ref {
public:
    // Our own numbering; RGBA8888 is 9.
    enum class PixelFormat {
        AUTO = 0,
        BGRA8888 = 1,
        RGB888 = 2,
        RGB565 = 3,
        A8 = 4,
        I8 = 5,
        AI88 = 6,
        RGBA4444 = 7,
        RGB5A1 = 8,
        RGBA8888 = 9,
    };

    struct TexParams {
        GLuint minFilter;
        GLuint magFilter;
        GLuint wrapS;
        GLuint wrapT;
    };

    Texture2D() = default;
    ~Texture2D() override;

    // Pixels in rows from the top; the content size is in points (and is what a
    // sprite made from the texture shows, whatever the pixel count).
    bool initWithData(const void* data, size_t dataLen, PixelFormat format, int pixelsWide, int pixelsHigh,
                      const Size& contentSize);
    bool initWithImage(Image* image);

    GLuint getName() const { return name_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    const Size& getContentSize() const { return contentSize_; }
    Size getContentSizeInPixels() const;
    PixelFormat getPixelFormat() const { return format_; }
    bool hasPremultipliedAlpha() const { return premultipliedAlpha_; }
    bool hasMipmaps() const { return hasMipmaps_; }

    void generateMipmap();
    // Binds the texture to unit 0 and sets the four parameters.
    void setTexParameters(const TexParams& params);
    // Linear filtering (smooth scaling).
    void setAntiAliasTexParameters();
    // Nearest filtering (crisp pixels).
    void setAliasTexParameters();
    // The strongest anisotropic filtering the driver offers; a driver without
    // anisotropic filtering leaves the texture as it is.
    void setMaxAnisotropy();
    bool isAntialiased() const { return antialiased_; }

private:
    void applyFilter(bool antialias);

    GLuint name_ = 0;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size contentSize_;
    PixelFormat format_ = PixelFormat::AUTO;
    bool premultipliedAlpha_ = false;
    bool hasMipmaps_ = false;
    bool antialiased_ = true;
};

}  // namespace engine
