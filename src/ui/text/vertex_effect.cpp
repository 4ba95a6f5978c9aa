/*
 * Overwrites every vertex colour, alpha included, with one of two fixed colours.
 */
#include "ui/text/vertex_effect.h"

#include "script/override.h"

using namespace runtime;

const Description VertexEffect::description = Describe<VertexEffect, MeshEffect>("VertexEffect")
                                                  .Field("topColor", &VertexEffect::topColor)
                                                  .Field("bottomColor", &VertexEffect::bottomColor);

VertexEffect::VertexEffect() { OVERRIDABLE_NEW(VertexEffect); }

void VertexEffect::ModifyMesh(Mesh& mesh) {
    OVERRIDABLE(ModifyMesh, mesh);
    for (int index = 0; index < mesh.vertexCount(); ++index) {
        Vertex vertex = mesh.GetVertex(index);
        // Relies on four vertices per quad, the upper two first: index 5 is the second of its quad
        // and gets the top colour.
        vertex.color = index % 4 < 2 ? topColor : bottomColor;
        mesh.SetVertex(index, vertex);
    }
}
