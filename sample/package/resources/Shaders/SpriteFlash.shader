// A sprite that turns towards one colour.

uniform vec4 _FlashColor; // = 1 0 0 1
uniform float _FlashAmount;
// A flash peaks at an amount of 0.22, which would hardly show by itself.
uniform float _FlashGain; // = 4

vec4 Shade() {
    vec4 plain = texture(_MainTex, uv0.xy) * color;
    return vec4(mix(plain.rgb, _FlashColor.rgb, min(_FlashAmount * _FlashGain, 1.0)), plain.a);
}
