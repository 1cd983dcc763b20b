#version 120
// The generic material program: lighting, shadows, texture, fog and opacity by feature.
#pragma include QVLighting.glsl
#pragma include QVShadows.glsl

uniform sampler2D u_texture0;
uniform vec4 u_color;
uniform vec4 diffuseColor;
uniform float incandescence;
uniform float alphaTestThreshold;
uniform int multiplyAlpha;
uniform vec4 fogColor;
uniform float fogStartDistance;
uniform float fogEndDistance;

varying vec2 v_texCoord;
varying vec2 v_texCoord1;
varying vec3 v_worldPosition;
varying vec3 v_normal;
varying vec4 v_shadowCoord;

void main() {
    vec4 color = diffuseColor * u_color;
    // QV_DEPTH_ONLY: drawn into a shadow map, where only the depth of what the
    // alpha test keeps counts, so the texture is read for that test alone.
#if defined(QV_FEATURE_TEXTURE) && (!defined(QV_DEPTH_ONLY) || defined(QV_FEATURE_ALPHA_TEST))
    color *= texture2D(u_texture0, v_texCoord);
#endif
#ifdef QV_FEATURE_ALPHA_TEST
    if (color.a < alphaTestThreshold) discard;
#endif
#ifdef QV_DEPTH_ONLY
    gl_FragColor = color;
    return;
#endif
    float sunLit = 1.0;
#if defined(QV_FEATURE_SHADOWS) && !(defined(QV_FEATURE_SHADING) && defined(QV_NO_SUN_LIGHT))
    sunLit = sunVisibility(v_shadowCoord);
#endif
#ifdef QV_FEATURE_SHADING
    vec3 specular;
    vec3 light = shadeSurface(v_worldPosition, normalize(v_normal), sunLit, specular);
    color.rgb = color.rgb * (lightAmbientColor + light + vec3(incandescence)) + specular;
#else
    color.rgb *= sunLit;
#endif
#ifdef QV_FEATURE_FOG
    float fog = clamp((length(v_worldPosition - eyePosition) - fogStartDistance) /
                      max(fogEndDistance - fogStartDistance, 0.0001), 0.0, 1.0);
    color.rgb = mix(color.rgb, fogColor.rgb, fog);
#endif
#ifdef QV_FEATURE_OPACITY_MULTIPLIED
    color.rgb *= color.a;
#elif defined(QV_FEATURE_OPACITY)
    if (multiplyAlpha != 0) color.rgb *= color.a;
#else
    color.a = 1.0;
#endif
    gl_FragColor = color;
}
