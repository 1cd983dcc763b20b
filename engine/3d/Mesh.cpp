/*
 * Wraps one sub-mesh of shared vertex data with the texture, material and skin used to draw it,
 * and turns each draw into one MeshCommand per pass of the material's technique. A new mesh takes
 * the sub-mesh's bounding box and starts with a built-in program chosen from the vertex
 * attributes. setSkin chooses again only when the current program is a built-in one, so custom
 * materials are kept. The commands belong to the mesh and are reused from frame to frame, so the
 * pointers handed to the renderer stay valid after draw returns.
 */
#include "engine/3d/Mesh.h"

#include "engine/3d/Builtin3DPrograms.h"
#include "engine/3d/MeshCommand.h"
#include "engine/3d/MeshSkin.h"
#include "engine/3d/MeshVertexData.h"
#include "engine/platform/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Material.h"
#include "engine/renderer/Pass.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Technique.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Camera.h"

namespace engine {

namespace {

// The skinned form needs both the blend weight and the blend index attributes; otherwise a skinned
// mesh gets the unskinned form. Normals plus a skin plus both blend attributes give
// SKINPOSITION_NORMAL_TEXTURE.
const char* builtinProgramName(const MeshVertexData& data, bool skinned) {
    bool normals = data.hasAttrib(GLProgram::VERTEX_ATTRIB_NORMAL);
    if (skinned && data.hasAttrib(GLProgram::VERTEX_ATTRIB_BLEND_WEIGHT) &&
        data.hasAttrib(GLProgram::VERTEX_ATTRIB_BLEND_INDEX))
        return normals ? GLProgram::SHADER_3D_SKINPOSITION_NORMAL_TEXTURE : GLProgram::SHADER_3D_SKINPOSITION_TEXTURE;
    return normals ? GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE : GLProgram::SHADER_3D_POSITION_TEXTURE;
}

}  // namespace

Mesh* Mesh::create(const std::vector<float>& vertices, int perVertexSizeInFloat, const IndexArray& indices,
                   const std::vector<MeshVertexAttrib>& attribs) {
    // The vertices and attributes are copied into a single sub-mesh, which the mesh then draws as
    // sub-mesh 0.
    MeshData data;
    data.vertex = vertices;
    data.vertexSizeInFloat = perVertexSizeInFloat;
    data.subMeshIndices.push_back(indices);
    data.attribs = attribs;
    MeshVertexData* vertexData = MeshVertexData::create(data);
    return vertexData ? create("", vertexData, 0) : nullptr;
}

Mesh* Mesh::create(const std::string& name, MeshVertexData* vertexData, size_t subMesh) {
    // A null vertex data or a sub-mesh index it does not have is refused before anything is
    // allocated.
    if (!vertexData || !vertexData->getSubMesh(subMesh)) return nullptr;
    auto* mesh = new Mesh();
    mesh->name_ = name;
    setRetained(mesh->vertexData_, vertexData);
    mesh->subMesh_ = subMesh;
    mesh->aabb_ = vertexData->getSubMesh(subMesh)->aabb;
    // skin_ is still null here, so a new mesh always starts with an unskinned program.
    mesh->useBuiltinMaterial();
    mesh->autorelease();
    return mesh;
}

// The members held through setRetained are released here.
Mesh::~Mesh() {
    if (vertexData_) vertexData_->release();
    if (texture_) texture_->release();
    if (material_) material_->release();
    if (skin_) skin_->release();
}

// vertexData_ is set by create, which refuses null, so no check is made here.
bool Mesh::hasVertexAttrib(int slot) const { return vertexData_->hasAttrib(slot); }

void Mesh::useBuiltinMaterial() {
    GLProgram* program = getBuiltin3DProgram(builtinProgramName(*vertexData_, skin_ != nullptr));
    setMaterial(Material::createWithGLStateProgram(GLProgramState::create(program)));
}

void Mesh::setTexture(Texture2D* texture) { setRetained(texture_, texture); }

void Mesh::setTexture(const std::string& path) { setTexture(TextureCache::getInstance()->addImage(path)); }

void Mesh::setMaterial(Material* material) { setRetained(material_, material); }

void Mesh::setGLProgramState(GLProgramState* programState) {
    setMaterial(Material::createWithGLStateProgram(programState));
}

GLProgramState* Mesh::getGLProgramState() const {
    Technique* technique = material_ ? material_->getTechnique() : nullptr;
    Pass* pass = technique ? technique->getPassByIndex(0) : nullptr;
    return pass ? pass->getGLProgramState() : nullptr;
}

void Mesh::setSkin(MeshSkin* skin) {
    // A palette longer than the programs' would be read past its end.
    if (skin && skin->getBoneCount() > MeshSkin::kMaxBones) {
        log("Mesh '%s': a skin of %zu bones exceeds the %zu the programs hold; drawn unskinned", name_.c_str(),
            skin->getBoneCount(), MeshSkin::kMaxBones);
        skin = nullptr;
    }
    setRetained(skin_, skin);
    GLProgramState* state = getGLProgramState();
    // This swaps in a new material, so any state set on the old built-in one is dropped.
    if (state && isBuiltin3DProgram(state->getGLProgram())) useBuiltinMaterial();
}

MeshCommand& Mesh::commandForPass(size_t pass) {
    while (commands_.size() <= pass) commands_.push_back(std::make_unique<MeshCommand>());
    return *commands_[pass];
}

void Mesh::draw(Renderer* renderer, float globalZOrder, const Mat4& transform, uint32_t flags, unsigned int,
                const Vec4& color, bool forceDepthWrite) {
    Technique* technique = material_ ? material_->getTechnique() : nullptr;
    if (!technique) return;
    // An untextured mesh samples the white texture, so the built-in programs show u_color alone.
    Texture2D* texture = texture_ ? texture_ : TextureCache::getInstance()->getWhiteTexture();
    static const std::vector<Vec4> kNoPalette;
    // Transparent meshes sort by the depth of their box's centre.
    Camera* camera = Camera::getVisitingCamera();
    // An empty box puts the sort point at the mesh's origin.
    Vec3 centre = aabb_.isEmpty() ? Vec3() : aabb_.getCenter();
    // One depth per draw, shared by every pass.
    float depth = camera ? camera->getDepthInView(transform * Mat4::createTranslation(centre)) : 0.0f;
    for (size_t i = 0; i < technique->getPassCount(); ++i) {
        Pass* pass = technique->getPassByIndex(i);
        // A local copy, so the mesh's blend and depth overrides below leave the pass unchanged.
        RenderState::StateBlock state = pass->getResolvedStateBlock();
        state.setBlend(blend_ != BlendFunc::DISABLE);
        state.setBlendFunc(blend_);
        // force2D turns depth testing and writing off. Otherwise a transparent mesh writes depth
        // only when the caller forces it.
        if (force2D_) {
            state.setDepthTest(false);
            state.setDepthWrite(false);
        } else if (transparent_ && forceDepthWrite) {
            state.setDepthWrite(true);
        }
        MeshCommand& command = commandForPass(i);
        command.init(globalZOrder, pass->getGLProgramState(), state, texture ? texture->getName() : 0, vertexData_,
                     subMesh_, transform, flags);
        command.set3D(!force2D_);
        command.setTransparent(transparent_);
        command.setBackdrop(backdrop_);
        command.setDepth(depth);
        command.setDisplayColor(color);
        // An unskinned mesh passes an empty palette.
        command.setMatrixPalette(skin_ ? skin_->getMatrixPalette() : kNoPalette);
        renderer->addCommand(&command);
    }
}

}  // namespace engine
