#version 120
// The ground's colour: its texture or colour, lit and shadowed, fogged, cut to its size.
#pragma include QVLighting.glsl
#pragma include QVShadows.glsl

uniform sampler2D u_texture0;
uniform vec4 diffuseColor;
uniform float incandescence;
uniform int hasTexture;
// Half width and half length in physics units; 0 for an endless ground.
uniform vec2 size;
uniform int fogEnabled;
uniform vec4 fogColor;
uniform float fogStartDistance;
uniform float fogEndDistance;

varying vec2 v_texCoord;
varying vec2 v_groundPosition;
varying vec3 v_worldPosition;
varying vec3 v_normal;
varying vec4 v_shadowCoord;

void main() {
    if (size.x > 0.0 && abs(v_groundPosition.x) > size.x) discard;
    if (size.y > 0.0 && abs(v_groundPosition.y) > size.y) discard;
    vec4 color = diffuseColor;
    if (hasTexture != 0) color *= texture2D(u_texture0, v_texCoord);
    float sunLit = 1.0;
#ifndef QV_NO_SUN_LIGHT
    sunLit = sunVisibility(v_shadowCoord);
#endif
    vec3 specular;
    vec3 light = shadeSurface(v_worldPosition, normalize(v_normal), sunLit, specular);
    color.rgb = color.rgb * (lightAmbientColor + light + vec3(incandescence)) + specular;
    if (fogEnabled != 0) {
        float fog = clamp((length(v_worldPosition - eyePosition) - fogStartDistance) /
                          max(fogEndDistance - fogStartDistance, 0.0001), 0.0, 1.0);
        color.rgb = mix(color.rgb, fogColor.rgb, fog);
    }
    gl_FragColor = vec4(color.rgb, 1.0);
}
