// The mirror's reflection: the captured picture tinted by the mirror's colour,
// its rows gently rippled so that it reads as water.
uniform sampler2D u_texture0;
uniform vec4 u_shadeColor;

varying vec4 v_color;
varying vec2 v_texCoord;

void main() {
    vec2 ripple = vec2(sin(v_texCoord.y * 60.0) * 0.004, 0.0);
    gl_FragColor = texture2D(u_texture0, v_texCoord + ripple) * v_color * u_shadeColor;
}
