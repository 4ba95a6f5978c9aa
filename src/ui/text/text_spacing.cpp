/*
 * Shifts each character sideways by its place in its line, so the gaps add up along the line.
 * LinesOf splits the text into ranges of the triangle stream, six vertices to a character, and
 * ModifyMesh moves those vertices and writes them back.
 */
#include "ui/text/text_spacing.h"

#include "core/logging/debugger.h"
#include "runtime/base/strings.h"
#include "runtime/ui/text.h"
#include "script/override.h"

using namespace runtime;

namespace {

/// Each with the quad of the line feed after it. The last has none, and so reaches beyond the mesh.
std::vector<Line> LinesOf(const std::string& text) {
    std::vector<Line> lines;
    for (const std::string& piece : Split(text, "\n")) {
        const int start = lines.empty() ? 0 : lines.back().EndVertexIndex() + 1;
        // Counted in code points, not bytes. "ab" and "cd" on two lines give 0 to 17 and 18 to 35.
        lines.emplace_back(start, static_cast<int>(ToCodePoints(piece).size()) + 1);
    }
    return lines;
}

}  // namespace

Line::Line(int startVertexIndex, int length) {
    OVERRIDABLE_NEW(Line, startVertexIndex, length);
    // Multiplied in 64 bits, as six times a large length can overflow an int.
    const int64_t count = int64_t{length} * verticesPerCharacter;
    _startVertexIndex = startVertexIndex;
    _endVertexIndex = static_cast<int>(startVertexIndex + count - 1);
    _vertexCount = static_cast<int>(count);
}

int Line::StartVertexIndex() const {
    OVERRIDABLE(StartVertexIndex);
    return _startVertexIndex;
}

int Line::EndVertexIndex() const {
    OVERRIDABLE(EndVertexIndex);
    return _endVertexIndex;
}

int Line::VertexCount() const {
    OVERRIDABLE(VertexCount);
    return _vertexCount;
}

const Description TextSpacing::description =
    Describe<TextSpacing, MeshEffect>("TextSpacing").HiddenField("_textSpacing", &TextSpacing::_textSpacing);

TextSpacing::TextSpacing() { OVERRIDABLE_NEW(TextSpacing); }

void TextSpacing::change(float num) {
    OVERRIDABLE(change, num);
    _textSpacing = num;
}

void TextSpacing::ModifyMesh(Mesh& mesh) {
    OVERRIDABLE(ModifyMesh, mesh);
    if (!isActiveAndEnabled() || mesh.vertexCount() == 0) return;
    const Text* text = GetComponent<Text>();
    if (!text) return Debugger::LogError("Missing Text component");

    std::vector<Vertex> stream;
    mesh.GetTriangleStream(stream);
    for (const Line& line : LinesOf(text->text())) {
        const int64_t start = line.StartVertexIndex();
        // The last line's range goes past the stream, so it is cut off at the final vertex.
        const int64_t last = std::min<int64_t>(line.EndVertexIndex(), std::ssize(stream) - 1);
        // Begins at the second character, since the first one stays in place.
        for (int64_t index = std::max<int64_t>(start + Line::verticesPerCharacter, 0); index <= last; ++index) {
            // The integer division gives the character's place: with a start of 0, vertex 13
            // belongs to character 2 and moves by twice the spacing. A corner shared by two
            // triangles has a copy in each, both shifted once, so writing it twice does no harm.
            stream[index].position.x += _textSpacing * static_cast<float>((index - start) / Line::verticesPerCharacter);
            // By the triangles' own indices: after an outline, a character no longer has four vertices.
            mesh.SetVertex(mesh.triangles().at(index), stream[index]);
        }
    }
}
