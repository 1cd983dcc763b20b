// Scene lights: at most seven per mesh, directional ones first.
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

// Diffuse and specular light reaching a surface point; the sun's share is
// scaled by its shadow term.
vec3 shadeSurface(vec3 position, vec3 normal, float sunLit, out vec3 specular) {
    vec3 diffuse = vec3(0.0);
    specular = vec3(0.0);
    vec3 toEye = normalize(eyePosition - position);
    for (int i = 0; i < QV_MAX_LIGHTS; ++i) {
        if (i >= lightCount) break;
        vec3 toLight;
        float reach = 1.0;
        if (lightType[i] > 0.5 && lightType[i] < 1.5) {
            toLight = -normalize(lightDirection[i]);
            reach = sunLit;
        } else {
            vec3 offset = lightPosition[i] - position;
            toLight = normalize(offset);
            reach = clamp(1.0 - length(offset) * lightInvertedRange[i], 0.0, 1.0);
            if (lightType[i] > 1.5) {
                float cone = dot(-toLight, normalize(lightDirection[i]));
                if (cone < cos(radians(lightCutOffAngle[i]))) reach = 0.0;
            }
        }
        float lambert = max(dot(normal, toLight), 0.0);
        vec3 light = lightColor[i] * lightIntensity[i] * reach;
        diffuse += light * lambert;
        if (lambert > 0.0) {
            vec3 halfway = normalize(toLight + toEye);
            specular += light * specularIntensity * pow(max(dot(normal, halfway), 0.0), max(specularHardness, 1.0));
        }
    }
    return diffuse;
}
