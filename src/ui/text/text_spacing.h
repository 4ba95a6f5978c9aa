#pragma once

#include "runtime/ui/graphic.h"

/// Where one line of a text lies in its mesh's triangle stream.
class Line final : public runtime::Object {
public:
    static constexpr int verticesPerCharacter = 6;

    /// The length is in characters.
    Line(int startVertexIndex, int length);

    int StartVertexIndex() const;
    /// Of its last vertex.
    int EndVertexIndex() const;
    int VertexCount() const;

private:
    int _startVertexIndex = 0;
    int _endVertexIndex = 0;
    int _vertexCount = 0;
};

/// Changes the letter spacing of the text on its object. Only a line feed begins a new line for it.
class TextSpacing final : public runtime::MeshEffect {
public:
    static const runtime::Description description;

    TextSpacing();

    /// Shows when the mesh is next rebuilt.
    void change(float num);
    void ModifyMesh(runtime::Mesh& mesh) override;

private:
    /// Added to each character's advance, in mesh units.
    float _textSpacing = -6;
};
