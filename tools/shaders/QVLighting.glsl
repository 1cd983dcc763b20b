// Scene lights: at most seven per mesh. A program compiled for a draw's
// lights knows how many of each kind the arrays hold (QV_DIRECTIONAL_LIGHTS,
// then QV_POINT_LIGHTS, then QV_SPOT_LIGHTS) and lights them with straight
// code; without those counts it loops over "lightCount" lights of any kind.
#define QV_MAX_LIGHTS 7
uniform int lightCount;
uniform float lightType[QV_MAX_LIGHTS];
uniform vec3 lightPosition[QV_MAX_LIGHTS];
uniform vec3 lightColor[QV_MAX_LIGHTS];
uniform float lightIntensity[QV_MAX_LIGHTS];
uniform vec3 lightDirection[QV_MAX_LIGHTS];
uniform float lightCutOffAngle[QV_MAX_LIGHTS];
uniform float lightInvertedRange[QV_MAX_LIGHTS];
uniform vec3 lightAmbientColor;
uniform vec3 eyePosition;
uniform float specularIntensity;
uniform float specularHardness;

#ifdef QV_DIRECTIONAL_LIGHTS
#if QV_DIRECTIONAL_LIGHTS == 0
// Nothing here is lit by the sun, so its shadow changes nothing either.
#define QV_NO_SUN_LIGHT
#endif
#endif

// The diffuse light of a light reaching the point; its specular share is added.
// QV_NO_SPECULAR: the surface's specular intensity is always 0.
vec3 lightShare(vec3 toLight, vec3 light, vec3 normal, vec3 toEye, inout vec3 specular) {
    float lambert = max(dot(normal, toLight), 0.0);
#ifndef QV_NO_SPECULAR
    if (lambert > 0.0) {
        vec3 halfway = normalize(toLight + toEye);
        specular += light * specularIntensity * pow(max(dot(normal, halfway), 0.0), max(specularHardness, 1.0));
    }
#endif
    return light * lambert;
}

// The sun's share is scaled by its shadow term.
vec3 directionalShare(int i, vec3 normal, vec3 toEye, float sunLit, inout vec3 specular) {
    vec3 toLight = -normalize(lightDirection[i]);
    return lightShare(toLight, lightColor[i] * lightIntensity[i] * sunLit, normal, toEye, specular);
}

// Point and spot lights fade to nothing at their range.
float rangeReach(int i, vec3 position, out vec3 toLight) {
    vec3 offset = lightPosition[i] - position;
    toLight = normalize(offset);
    return clamp(1.0 - length(offset) * lightInvertedRange[i], 0.0, 1.0);
}

vec3 pointShare(int i, vec3 position, vec3 normal, vec3 toEye, inout vec3 specular) {
    vec3 toLight;
    float reach = rangeReach(i, position, toLight);
    return lightShare(toLight, lightColor[i] * lightIntensity[i] * reach, normal, toEye, specular);
}

vec3 spotShare(int i, vec3 position, vec3 normal, vec3 toEye, inout vec3 specular) {
    vec3 toLight;
    float reach = rangeReach(i, position, toLight);
    float cone = dot(-toLight, normalize(lightDirection[i]));
    if (cone < cos(radians(lightCutOffAngle[i]))) reach = 0.0;
    return lightShare(toLight, lightColor[i] * lightIntensity[i] * reach, normal, toEye, specular);
}

// Diffuse and specular light reaching a surface point.
vec3 shadeSurface(vec3 position, vec3 normal, float sunLit, out vec3 specular) {
    vec3 diffuse = vec3(0.0);
    specular = vec3(0.0);
    vec3 toEye = normalize(eyePosition - position);
#ifdef QV_DIRECTIONAL_LIGHTS
    const int points = QV_DIRECTIONAL_LIGHTS + QV_POINT_LIGHTS;
    const int spots = points + QV_SPOT_LIGHTS;
    for (int i = 0; i < QV_DIRECTIONAL_LIGHTS; ++i) diffuse += directionalShare(i, normal, toEye, sunLit, specular);
    for (int i = QV_DIRECTIONAL_LIGHTS; i < points; ++i) diffuse += pointShare(i, position, normal, toEye, specular);
    for (int i = points; i < spots; ++i) diffuse += spotShare(i, position, normal, toEye, specular);
#else
    for (int i = 0; i < QV_MAX_LIGHTS; ++i) {
        if (i >= lightCount) break;
        if (lightType[i] > 0.5 && lightType[i] < 1.5) diffuse += directionalShare(i, normal, toEye, sunLit, specular);
        else if (lightType[i] > 1.5) diffuse += spotShare(i, position, normal, toEye, specular);
        else diffuse += pointShare(i, position, normal, toEye, specular);
    }
#endif
    return diffuse;
}
