/*
 * Creates billboards and, at each visit, replaces the node's own transform with one that faces the
 * camera drawing it. visit asks facingTransform for a matrix built from the parent transform, the
 * node's position and scale and the camera's axes. It then passes that matrix to the children and
 * the draw with the transform-dirty and 3D flags forced on. With no visiting camera the ordinary
 * model-view transform is used.
 */
#include "engine/3d/BillBoard.h"

#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Camera.h"

namespace engine {

namespace {

// Shorter than this, a direction gives no orientation.
constexpr float kMinLength = 1e-6f;

// Gives the fallback for a near-zero vector, as when the camera sits exactly at the billboard's
// origin.
Vec3 normalizedOr(const Vec3& v, const Vec3& fallback) {
    float length = v.length();
    return length < kMinLength ? fallback : v / length;
}

// The axes fill elements 0-2, 4-6 and 8-10, the same slots facingTransform reads as axes when it
// measures scale.
Mat4 fromAxes(const Vec3& x, const Vec3& y, const Vec3& z) {
    Mat4 r;
    r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z;
    r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z;
    r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z;
    return r;
}

}  // namespace

BillBoard* BillBoard::create(Mode mode) {
    auto* billboard = new BillBoard();
    billboard->mode_ = mode;
    return static_cast<BillBoard*>(finishCreate(billboard, billboard->init()));
}

BillBoard* BillBoard::create(const std::string& filename, Mode mode) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture ? createWithTexture(texture, mode) : nullptr;
}

BillBoard* BillBoard::createWithTexture(Texture2D* texture, Mode mode) {
    if (!texture) return nullptr;
    auto* billboard = new BillBoard();
    billboard->mode_ = mode;
    Rect whole(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    return static_cast<BillBoard*>(finishCreate(billboard, billboard->initWithTexture(texture, whole)));
}

void BillBoard::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!isVisible()) return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    Camera* camera = Camera::getVisitingCamera();
    Mat4 transform = camera ? facingTransform(*camera, parentTransform) : getModelViewTransform();
    // The turn follows the camera, so the children's transforms change with it.
    visitChildrenAndDraw(renderer, transform, flags | FLAGS_TRANSFORM_DIRTY | FLAGS_RENDER_AS_3D);
}

Mat4 BillBoard::facingTransform(const Camera& camera, const Mat4& parentTransform) const {
    Mat4 placed = parentTransform * Mat4::createTranslation(getPosition3D()) *
                  Mat4::createScale(getScaleX(), getScaleY(), getScaleZ());
    // Each scale is the length of one axis of the placed matrix. The parent's and the node's
    // scales therefore carry through while any rotation is dropped: a parent scale of 2 and a
    // scaleX of 3 give an x length of 6.
    const Vec3 origin = placed.getTranslation();
    const Vec3 scale(Vec3(placed.m[0], placed.m[1], placed.m[2]).length(),
                     Vec3(placed.m[4], placed.m[5], placed.m[6]).length(),
                     Vec3(placed.m[8], placed.m[9], placed.m[10]).length());

    const Mat4 view = camera.getNodeToWorldTransform();
    const Vec3 right = normalizedOr(view.getRightVector(), Vec3::UNIT_X);
    const Vec3 up = normalizedOr(view.getUpVector(), Vec3::UNIT_Y);
    const Vec3 back = normalizedOr(view.getBackVector(), Vec3::UNIT_Z);
    Vec3 x = right, y = up, z = back;
    if (mode_ == Mode::VIEW_POINT_ORIENTED) {
        // z points from the billboard to the camera. x is the camera's up crossed with z, which
        // falls back to the camera's right when the camera lies straight along up. y completes the
        // basis.
        z = normalizedOr(view.getTranslation() - origin, back);
        x = normalizedOr(up.cross(z), right);
        y = z.cross(x);
    }
    const Vec2& anchor = getAnchorPointInPoints();
    // Applied right to left: the anchor is moved to the origin first, so the scaling and the turn
    // pivot about the anchor point before the whole is placed at origin.
    return Mat4::createTranslation(origin) * fromAxes(x, y, z) * Mat4::createScale(scale) *
           Mat4::createTranslation(-anchor.x, -anchor.y, 0.0f);
}

}  // namespace engine
