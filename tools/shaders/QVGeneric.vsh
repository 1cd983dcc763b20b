#version 120
// The generic material program: every lit 3D surface of a world.
attribute vec4 a_position;
attribute vec3 a_normal;
attribute vec2 a_texCoord;
attribute vec2 a_texCoord1;
#ifdef QV_FEATURE_SKIN
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;
const int SKINNING_JOINT_COUNT = 60;
uniform vec4 u_matrixPalette[SKINNING_JOINT_COUNT * 3];
#endif

uniform mat4 u_MVPMatrix;
uniform mat4 u_MVMatrix;
uniform mat4 u_PMatrix;
uniform mat3 u_NormalMatrix;
uniform vec2 textureScale;
uniform vec2 textureOffset;
uniform mat4 worldToLightViewportTexCoord;

varying vec2 v_texCoord;
varying vec2 v_texCoord1;
varying vec3 v_worldPosition;
varying vec3 v_normal;
varying vec4 v_shadowCoord;

#ifdef QV_FEATURE_SKIN
// The engine's palette: three rows of an affine matrix per bone.
vec4 skinned(vec4 position, out vec3 normal) {
    vec4 rows[3];
    for (int r = 0; r < 3; ++r) rows[r] = vec4(0.0);
    for (int j = 0; j < 4; ++j) {
        int bone = int(a_blendIndex[j]) * 3;
        float weight = a_blendWeight[j];
        for (int r = 0; r < 3; ++r) rows[r] += u_matrixPalette[bone + r] * weight;
    }
    normal = vec3(dot(rows[0].xyz, a_normal), dot(rows[1].xyz, a_normal), dot(rows[2].xyz, a_normal));
    return vec4(dot(rows[0], position), dot(rows[1], position), dot(rows[2], position), position.w);
}
#endif

void main() {
    vec4 position = a_position;
    vec3 normal = a_normal;
#ifdef QV_FEATURE_SKIN
    position = skinned(a_position, normal);
#endif
    vec4 world = u_MVMatrix * position;
    gl_Position = u_PMatrix * world;
    v_worldPosition = world.xyz;
    v_normal = normalize(u_NormalMatrix * normal);
    v_texCoord = a_texCoord * textureScale + textureOffset;
#ifdef QV_FEATURE_UV1_SCALE
    v_texCoord1 = a_texCoord1 * textureScale;
#else
    v_texCoord1 = a_texCoord1;
#endif
    v_shadowCoord = worldToLightViewportTexCoord * world;
}
