#version 120
// The ground: a quad stretched over the part of the plane the camera sees.
attribute vec4 a_position;
attribute vec3 a_normal;
attribute vec2 a_texCoord;

uniform mat4 u_MVMatrix;
uniform mat4 u_PMatrix;
uniform mat3 u_NormalMatrix;
// Smallest x, largest x, smallest z, largest z of the seen part, in the node's axes.
uniform vec4 borderCorners;
uniform vec2 textureScale;
uniform vec2 textureOffset;
uniform mat4 worldToLightViewportTexCoord;

varying vec2 v_texCoord;
varying vec2 v_groundPosition;
varying vec3 v_worldPosition;
varying vec3 v_normal;
varying vec4 v_shadowCoord;

void main() {
    // The quad's corners run from -1 to 1 on x and z.
    vec2 along = a_position.xz * 0.5 + 0.5;
    vec2 ground = vec2(mix(borderCorners.x, borderCorners.y, along.x), mix(borderCorners.z, borderCorners.w, along.y));
    vec4 world = u_MVMatrix * vec4(ground.x, 0.0, ground.y, 1.0);
    gl_Position = u_PMatrix * world;
    v_groundPosition = ground;
    v_worldPosition = world.xyz;
    v_normal = normalize(u_NormalMatrix * a_normal);
    // One texture repeat per physics unit of ground.
    v_texCoord = ground * textureScale + textureOffset;
    v_shadowCoord = worldToLightViewportTexCoord * world;
}
