#pragma once

#include "runtime/ui/graphic.h"

/// Colours each quad of a mesh, such as each glyph of a text, from top to bottom. It also does so while disabled.
class VertexEffect final : public runtime::MeshEffect {
public:
    static const runtime::Description description;

    VertexEffect();

    void ModifyMesh(runtime::Mesh& mesh) override;

    runtime::Color32 topColor = runtime::white32;
    runtime::Color32 bottomColor{0, 0, 0, 255};
};
