/*
 * Passes its mesh to the draw list as it stands; bad indices surface when drawing, not on
 * construction.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/drawing/draw_list.h"

namespace varelon {

MeshRenderer::MeshRenderer(Mesh mesh, SpriteRef sprite) : mesh(std::move(mesh)), sprite(std::move(sprite)) {}

void MeshRenderer::Draw(DrawList& list) const {
    list.AddTriangles(sprite, mesh.vertices, mesh.indices);
}

} // namespace varelon
