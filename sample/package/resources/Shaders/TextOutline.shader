// Text with an outline. uv1 and uv2 are the glyph's own rectangle; uv3 is the outline's colour and width.

uniform float _OutlineScale; // = 1

// Outside its own rectangle the texture holds other glyphs.
float Coverage(vec2 uv) {
    vec2 inside = step(uv1.xy, uv) * step(uv, uv2.xy);
    return textureLod(_MainTex, uv, 0.0).a * inside.x * inside.y;
}

vec4 Shade() {
    if (uv3.w <= 0.0) return textureLod(_MainTex, uv0.xy, 0.0) * color;

    // The quad was enlarged by the width, so a corner tells how far that is in the texture, at any screen scale.
    vec2 reach = max(uv1.xy - cornerUv0.xy, cornerUv0.xy - uv2.xy) * _OutlineScale;
    float rings = clamp(ceil(uv3.w / 2.0), 1.0, 3.0);
    float outline = 0.0;
    for (float ring = 1.0; ring <= rings; ring++) {
        for (float spoke = 0.0; spoke < 16.0; spoke++) {
            float angle = radians(22.5 * spoke);
            outline = max(outline, Coverage(uv0.xy + vec2(cos(angle), sin(angle)) * reach * ring / rings));
        }
    }

    float glyph = Coverage(uv0.xy);
    float alpha = glyph + outline * (1.0 - glyph);
    return vec4(mix(uv3.rgb, color.rgb, glyph / max(alpha, 0.001)), alpha * color.a);
}
