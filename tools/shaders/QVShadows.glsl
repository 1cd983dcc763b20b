// The sun's shadow map on texture unit 4: compared in hardware with PCF,
// else read as depth and compared here.
#ifdef QV_PCF_SHADOWS
uniform sampler2DShadow shadowMapTexture;
#else
uniform sampler2D shadowMapTexture;
#endif
uniform float shadowIntensity;
uniform float shadowFarPlane;

// 1 where the sun reaches the point, down to 1 - shadowIntensity in shadow.
float sunVisibility(vec4 shadowCoord) {
    vec3 coord = shadowCoord.xyz / shadowCoord.w;
    if (coord.x < 0.0 || coord.x > 1.0 || coord.y < 0.0 || coord.y > 1.0 || coord.z > 1.0) return 1.0;
    float bias = 0.002;
#ifdef QV_PCF_SHADOWS
    float lit = shadow2D(shadowMapTexture, vec3(coord.xy, coord.z - bias)).r;
#else
    float lit = coord.z - bias <= texture2D(shadowMapTexture, coord.xy).r ? 1.0 : 0.0;
#endif
    return mix(1.0 - shadowIntensity, 1.0, lit);
}
