#version 120
// Convolution kernel, grayscale and pixelation over a whole target.
uniform sampler2D texture;
uniform int kernelEffectType;
uniform int grayscaleState;
uniform float kernelOffset;
uniform vec2 pixelateAmount;
varying vec2 v_texCoord;

vec3 kernelAt(vec2 uv) {
    if (kernelEffectType == 0) return texture2D(texture, uv).rgb;
    float d = 1.0 / kernelOffset;
    vec3 sum = vec3(0.0);
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) {
            float weight = (x == 0 && y == 0) ? (kernelEffectType == 1 ? 9.0 : 1.0 / 9.0)
                                              : (kernelEffectType == 1 ? -1.0 : 1.0 / 9.0);
            sum += texture2D(texture, uv + vec2(float(x), float(y)) * d).rgb * weight;
        }
    return sum;
}

void main() {
    vec2 uv = v_texCoord;
    if (pixelateAmount.x > 0.0 && pixelateAmount.y > 0.0) uv = floor(uv * pixelateAmount) / pixelateAmount;
    vec3 color = kernelAt(uv);
    if (grayscaleState != 0) color = vec3(dot(color, vec3(0.299, 0.587, 0.114)));
    gl_FragColor = vec4(color, 1.0);
}
