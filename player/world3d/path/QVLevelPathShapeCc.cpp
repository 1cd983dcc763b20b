/*
 * Builds one Bezier segment of a level path section as a mesh in world coordinates, and a static
 * triangle-mesh body when the model has physics. create runs generate (rings of vertices along the
 * curve, then indices joining each ring to the next), makeMesh, then makeBody, stopping early when
 * a stage has nothing to pass on. The object is its own motion state with empty transform
 * callbacks, so the body stays where its vertices are. leavePhysicsWorld undoes makeBody and runs
 * again from the destructor.
 */
#include "world3d/path/QVLevelPathShapeCc.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "app/QVMath3D.h"
#include "base/debugLog.h"
#include "components/buildCollisionShape.h"
#include "engine/3d/Mesh.h"
#include "engine/renderer/GLProgram.h"
#include "model/components/entities/QVModelLevelPath.h"
#include "world3d/QVScreenScene3D.h"
#include "world3d/path/QVPathSection.h"
#include "world3d/physics/QVDiscreteDynamicsWorld.h"

namespace {

constexpr int kStaticGroup = 2;
constexpr int kStaticMask = 5;
// Texture v per unit of segment length: a 1000-unit segment gives v from 0 at its start to 1.3 at
// its end.
constexpr float kTexturePerUnit = 0.0013f;
// Scale from mesh units to collision shape units, applied to every corner in makeBody.
constexpr float kToPhysics = 0.02f;
// Matches appendVertex's layout and vertexAttributes: three position, three normal, two texture
// floats.
constexpr int kFloatsPerVertex = 8;

bool isCube(int kind) { return kind == QVPathShapeKind::kCubeInside || kind == QVPathShapeKind::kCubeOutside; }

// Eighteen rings per 1000 units of the whole section, at least three, and no
// more than 16-bit indices reach.
int ringsFor(float sectionLength, int verticesPerRing) {
    // Uses the whole section's length, so every segment of a section gets the same ring count;
    // 1000 units gives 18 rings, 100 units gives 1, raised to 3.
    const int rings = std::max(3, static_cast<int>(sectionLength / 1000.0f * 18.0f));
    // Indices are 16-bit, so a cube of 8 vertices a ring allows at most 8191 rings and a strip
    // 32767.
    const int most = 65535 / verticesPerRing;
    if (rings <= most) return rings;
    debugLog("Level path segment of %d rings cut to %d", rings, most);
    return most;
}

void appendVertex(std::vector<float>& out, const engine::Vec3& p, const engine::Vec3& n, float u, float v) {
    out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z, u, v});
}

}  // namespace

QVLevelPathShapeCc* QVLevelPathShapeCc::create(QVScreenScene3D* scene, const std::shared_ptr<QVModelLevelPath>& model,
                                               const QVPathSection& section, size_t segment) {
    auto* shape = new QVLevelPathShapeCc();
    // A failed init deletes directly, as nothing has autoreleased the object yet.
    if (!shape->init()) {
        delete shape;
        return nullptr;
    }
    shape->autorelease();
    // The owner points back at this shape; makeBody stores its address as the body's user pointer.
    shape->physicsOwner_.pathShape = shape;
    // A null model or a segment out of range gives an empty shape rather than null.
    if (!model || segment >= section.segmentCount()) return shape;
    shape->generate(*model, section, segment);
    // Kinds that generate skips (cylinder, none) leave no vertices, so no mesh or body is made.
    if (shape->vertices_.empty()) return shape;
    shape->makeMesh();
    if (model->physics()) shape->makeBody(scene);
    return shape;
}

QVLevelPathShapeCc::~QVLevelPathShapeCc() { leavePhysicsWorld(); }

void QVLevelPathShapeCc::generate(const QVModelLevelPath& model, const QVPathSection& section, size_t segment) {
    kind_ = section.segments[segment].shape;
    // An inherited shape takes the level path model's own shape.
    if (kind_ == QVPathShapeKind::kInherited) kind_ = model.shape();
    if (kind_ != QVPathShapeKind::kStrip && !isCube(kind_)) return;
    rings_ = ringsFor(section.length, isCube(kind_) ? 8 : 2);
    const engine::Vec3* p = &section.controlPoints[segment * 4];
    // The rate uses the segment's curve length, so the texture repeats at a steady rate along the
    // path whatever the ring count.
    const float textureRate = cubicBezierLength(p[0], p[1], p[2], p[3]) * kTexturePerUnit;
    for (int ring = 0; ring < rings_; ++ring) appendRing(section, segment, ring, textureRate);
    appendIndices();
}

void QVLevelPathShapeCc::appendRing(const QVPathSection& section, size_t segment, int ring, float textureRate) {
    const engine::Vec3* p = &section.controlPoints[segment * 4];
    // rings_ is at least 3, so the step is never a division by zero; 3 rings give t = 0, 0.5 and
    // 1.
    const float step = 1.0f / static_cast<float>(rings_ - 1);
    const float t = static_cast<float>(ring) * step;
    const engine::Vec3 centre = section.pointOnSegment(segment, t);
    // Pointing back along the path.
    engine::Vec3 back = centre - section.pointOnSegment(segment, t + step);
    // At both ends the direction comes from the curve's handle, the exact tangent there, since the
    // point one step ahead would lie past t = 1 on the last ring.
    if (ring == 0) back = p[0] - p[1];
    if (ring == rings_ - 1) back = p[2] - p[3];
    const engine::Vec3 up = section.upOnSegment(segment, t);
    // Width and height blend the two borders' scales with easing: s0.x 1 and s1.x 2 at t 0.5 give
    // width 1.5.
    const float e = easeInOutQuad(t);
    const engine::Vec3 s0 = section.borderTransforms[segment].getScale();
    const engine::Vec3 s1 = section.borderTransforms[segment + 1].getScale();
    const float width = (1.0f - e) * s0.x + e * s1.x;
    const float height = (1.0f - e) * s0.y + e * s1.y;
    // Each unit of border scale puts an edge 100 units from the centre, so scale 1 makes a strip
    // 200 units wide.
    const engine::Vec3 side = back.cross(up).getNormalized() * (width * 100.0f);
    const engine::Vec3 lift = up.getNormalized() * (height * 100.0f);
    const engine::Vec3 normal = side.cross(back);
    const float v = t * textureRate;
    // A strip ring has two vertices, u 0 on the +side edge and 1 on the -side edge.
    if (kind_ == QVPathShapeKind::kStrip) {
        appendVertex(vertices_, centre + side, normal, 0.0f, v);
        appendVertex(vertices_, centre - side, normal, 1.0f, v);
        return;
    }
    // The inside box puts the roof above the path, the outside box below it.
    const engine::Vec3 roof = kind_ == QVPathShapeKind::kCubeInside ? centre + lift : centre - lift;
    // Eight vertices a ring with u from 0 to 1 across floor, +side, roof and -side; positions
    // repeat so that each face gets its own u and normal, and the second half faces the other way.
    appendVertex(vertices_, centre + side, normal, 0.0f, v);
    appendVertex(vertices_, centre - side, normal, 0.25f, v);
    appendVertex(vertices_, roof + side, normal, 0.25f, v);
    appendVertex(vertices_, centre + side, normal, 0.5f, v);
    appendVertex(vertices_, roof + side, -normal, 0.5f, v);
    appendVertex(vertices_, roof - side, -normal, 0.75f, v);
    appendVertex(vertices_, roof - side, -normal, 0.75f, v);
    appendVertex(vertices_, centre - side, -normal, 1.0f, v);
}

// Floor, the side at +S, roof, the side at -S: two triangles each between a ring and the next.
void QVLevelPathShapeCc::appendIndices() {
    // Offsets run over this ring and the next: a strip ring has two vertices, so 2 and 3 belong to
    // the next ring, and the cube's 8 to 15 likewise.
    static const uint16_t kStripQuad[] = {0, 1, 3, 0, 3, 2};
    static const uint16_t kCubeQuads[] = {0, 1, 9, 0, 9, 8, 2, 3, 11, 2, 11, 10,
                                          13, 5, 4, 12, 13, 4, 15, 7, 6, 14, 15, 6};
    const bool cube = isCube(kind_);
    const int perRing = cube ? 8 : 2;
    for (int ring = 0; ring + 1 < rings_; ++ring) {
        // The sum stays within 16 bits because ringsFor capped rings at 65535 divided by the
        // vertices per ring.
        const auto base = static_cast<uint16_t>(perRing * ring);
        if (cube) for (uint16_t offset : kCubeQuads) indices_.push_back(static_cast<uint16_t>(base + offset));
        else for (uint16_t offset : kStripQuad) indices_.push_back(static_cast<uint16_t>(base + offset));
    }
}

std::vector<engine::MeshVertexAttrib> QVLevelPathShapeCc::vertexAttributes() {
    using engine::GLProgram;
    return {engine::MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_POSITION, 3),
            engine::MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_NORMAL, 3),
            engine::MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2)};
}

void QVLevelPathShapeCc::makeMesh() {
    engine::Mesh* mesh = engine::Mesh::create(vertices_, kFloatsPerVertex, indices_, vertexAttributes());
    if (!mesh) return;
    mesh->setTransparent(false);
    addMesh(mesh);
    setBlendFunc(engine::BlendFunc::DISABLE);
    setLightMask(1);
}

void QVLevelPathShapeCc::makeBody(QVScreenScene3D* scene) {
    // With no scene or world there is no body and the shape is only drawn.
    world_ = scene ? scene->getPhysicsWorld() : nullptr;
    if (!world_) return;
    std::vector<engine::Vec3> corners;
    corners.reserve(indices_.size());
    // Expands the indexed triangles into a flat list of corners, three per triangle, read from
    // each vertex's first three floats.
    for (uint16_t index : indices_) {
        const float* vertex = &vertices_[static_cast<size_t>(index) * kFloatsPerVertex];
        corners.emplace_back(vertex[0], vertex[1], vertex[2]);
    }
    collisionShape_ = buildTriangleMeshShape(corners, engine::Vec3(kToPhysics, kToPhysics, kToPhysics));
    if (!collisionShape_) {
        // Clearing world_ keeps leavePhysicsWorld from removing a body that was never added.
        world_ = nullptr;
        return;
    }
    // Mass 0 makes the body static in Bullet; this object serves as its motion state.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, this, collisionShape_, btVector3(0, 0, 0));
    body_ = new btRigidBody(info);
    body_->setUserPointer(&physicsOwner_);
    world_->addRigidBody(body_, kStaticGroup, kStaticMask);
}

void QVLevelPathShapeCc::leavePhysicsWorld() {
    // The body is removed only if it was added; everything is then reset, so a second call, as
    // from the destructor, does nothing.
    if (body_ && world_) world_->removeRigidBody(body_);
    delete body_;
    deleteCollisionShape(collisionShape_);
    body_ = nullptr;
    collisionShape_ = nullptr;
    world_ = nullptr;
}
