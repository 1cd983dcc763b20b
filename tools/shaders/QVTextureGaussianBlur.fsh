#version 120
// One direction of a separable Gaussian blur of up to 65 weights.
uniform sampler2D texture;
uniform vec2 pixelSize;
uniform float weights[65];
uniform int passesCount;
uniform vec2 horizontalOffset;
uniform vec2 verticalOffset;
uniform int horizontal;
varying vec2 v_texCoord;

void main() {
    vec2 offsetStep = horizontal != 0 ? vec2(pixelSize.x, 0.0) * horizontalOffset : vec2(0.0, pixelSize.y) * verticalOffset;
    vec4 sum = texture2D(texture, v_texCoord) * weights[0];
    for (int i = 1; i < 65; ++i) {
        if (i >= passesCount) break;
        sum += texture2D(texture, v_texCoord + offsetStep * float(i)) * weights[i];
        sum += texture2D(texture, v_texCoord - offsetStep * float(i)) * weights[i];
    }
    gl_FragColor = sum;
}
