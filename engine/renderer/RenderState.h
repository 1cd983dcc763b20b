#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/math/BlendFunc.h"

namespace engine {

// Fixed-function GL state a material, one of its techniques or one of its
// passes asks for. Each level leaves unset what it does not care about: a pass
// takes what its technique sets, the technique what its material sets, and
// what nobody sets comes from the process-wide default block.
class RenderState : public Ref {
public:
    class StateBlock {
    public:
        enum class CullFaceSide { BACK, FRONT, FRONT_AND_BACK };

        void setDepthTest(bool enabled);
        void setDepthWrite(bool enabled);
        void setCullFace(bool enabled);
        void setCullFaceSide(CullFaceSide side);
        void setBlend(bool enabled);
        void setBlendFunc(const BlendFunc& blend);

        bool isDepthTest() const { return depthTest_; }
        bool isDepthWrite() const { return depthWrite_; }
        bool isCullFace() const { return cullFace_; }
        CullFaceSide getCullFaceSide() const { return cullFaceSide_; }
        bool isBlend() const { return blend_; }
        const BlendFunc& getBlendFunc() const { return blendFunc_; }

        bool isDepthTestSet() const { return isSet(DEPTH_TEST); }
        bool isDepthWriteSet() const { return isSet(DEPTH_WRITE); }
        bool isCullFaceSet() const { return isSet(CULL_FACE); }
        bool isCullFaceSideSet() const { return isSet(CULL_FACE_SIDE); }
        bool isBlendSet() const { return isSet(BLEND); }
        bool isBlendFuncSet() const { return isSet(BLEND_FUNC); }
        // Forgets every value: the block then leaves everything to those under it.
        void clear() { setBits_ = 0; }

        // This block with what it leaves unset taken from `under`.
        StateBlock over(const StateBlock& under) const;
        // Sets GL to this block's values, completed by the default block.
        void bind() const;

        // What every pass leaves unset: back faces culled, no blending. The
        // renderer sets its depth test and write for each group it draws;
        // custom commands may change the rest (a sprite drawn two-sided turns
        // culling off around its draw). GL holds these values between the
        // commands that are not sprite quads; flat 2D drawing (sprite quads,
        // DrawPrimitives) turns culling off for itself.
        static StateBlock& getDefault();
        // Sets GL to the default block.
        static void restoreDefault();

    private:
        enum Bit : uint32_t {
            DEPTH_TEST = 1u << 0,
            DEPTH_WRITE = 1u << 1,
            CULL_FACE = 1u << 2,
            CULL_FACE_SIDE = 1u << 3,
            BLEND = 1u << 4,
            BLEND_FUNC = 1u << 5,
            ALL = (1u << 6) - 1,
        };

        static StateBlock makeDefault();
        bool isSet(Bit bit) const { return (setBits_ & bit) != 0; }
        void apply() const;

        uint32_t setBits_ = 0;
        bool depthTest_ = false;
        bool depthWrite_ = true;
        bool cullFace_ = true;
        CullFaceSide cullFaceSide_ = CullFaceSide::BACK;
        bool blend_ = false;
        BlendFunc blendFunc_ = BlendFunc::DISABLE;
    };

    StateBlock& getStateBlock() { return stateBlock_; }
    const StateBlock& getStateBlock() const { return stateBlock_; }
    // This level's block completed by the levels above it (not by the default).
    StateBlock getResolvedStateBlock() const;

    RenderState* getParent() const { return parent_; }

protected:
    RenderState() = default;
    // The level above this one (a pass's technique, a technique's material); not owned.
    void setParent(RenderState* parent) { parent_ = parent; }

    StateBlock stateBlock_;

private:
    RenderState* parent_ = nullptr;
};

}  // namespace engine
