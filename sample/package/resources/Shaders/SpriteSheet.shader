// One frame of a grid, counted row by row from the top left. Frames past the last wrap round.

uniform float _Columns; // = 1
uniform float _Rows; // = 1
uniform float _StartFrame;
// Frames a second that the shader adds by itself, for an effect that runs for ever.
uniform float _Speed;
uniform float _Alpha_Intensity; // = 1

vec4 Shade() {
    int columns = max(int(_Columns), 1), rows = max(int(_Rows), 1);
    int frame = int(max(_StartFrame + _Time * _Speed, 0.0)) % (columns * rows);
    vec2 cell = vec2(frame % columns, rows - 1 - frame / columns);
    return texture(_MainTex, (cell + uv0.xy) / vec2(columns, rows)) * color * vec4(1.0, 1.0, 1.0, _Alpha_Intensity);
}
