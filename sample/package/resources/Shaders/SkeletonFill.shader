// A figure that is filled with one colour, by a share.

uniform vec4 _FillColor; // = 1 1 1 1
uniform float _FillPhase;

vec4 Shade() {
    vec4 plain = texture(_MainTex, uv0.xy) * color;
    return vec4(mix(plain.rgb, _FillColor.rgb, _FillPhase), plain.a);
}
