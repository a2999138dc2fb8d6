/*
 * Collects the vertices and triangle indices of a graphic and converts between shared, indexed
 * vertices and a flat triangle stream. Vertices must be added before the triangles that name them.
 * To replace the mesh with an edited stream, take the stream, call Clear, then add it back,
 * because adding only appends.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/core/Errors.h"

#include <fmt/format.h>

namespace engine {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddVertex(const UiVertex& vertex) { vertices_.push_back(vertex); }

void VertexHelper::AddVertex(Vector3 position, Color32 color, Vector2 uv) { vertices_.push_back({position, color, uv}); }

void VertexHelper::AddTriangle(int a, int b, int c) {
    int count = VertexCount();
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count)
        throw ArgumentError(fmt::format("VertexHelper: triangle ({}, {}, {}) names a vertex outside 0..{}", a, b, c,
                                        count - 1));
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void VertexHelper::AddQuad(const UiVertex quad[4]) {
    int start = VertexCount();
    for (int i = 0; i < 4; ++i) vertices_.push_back(quad[i]);
    // Both triangles share the diagonal: with start = 4 the indices are 4, 5, 6 and 6, 7, 4.
    indices_.insert(indices_.end(), {start, start + 1, start + 2, start + 2, start + 3, start});
}

const UiVertex& VertexHelper::GetVertex(int index) const {
    if (index < 0 || index >= VertexCount())
        throw ArgumentError(fmt::format("VertexHelper: vertex {} outside 0..{}", index, VertexCount() - 1));
    return vertices_[static_cast<size_t>(index)];
}

void VertexHelper::SetVertex(int index, const UiVertex& vertex) {
    // Called only for its range check, which throws before anything is written.
    GetVertex(index);
    vertices_[static_cast<size_t>(index)] = vertex;
}

void VertexHelper::GetTriangleStream(std::vector<UiVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    // Shared vertices are copied once per use, so a quad's 4 vertices become 6.
    for (int index : indices_) stream.push_back(vertices_[static_cast<size_t>(index)]);
}

void VertexHelper::AddTriangleStream(const std::vector<UiVertex>& stream) {
    // Checked before any change, so a refused stream leaves the mesh as it was.
    if (stream.size() % 3 != 0)
        throw ArgumentError(fmt::format("VertexHelper: a triangle stream of {} vertices is not whole triangles", stream.size()));
    int start = VertexCount();
    vertices_.insert(vertices_.end(), stream.begin(), stream.end());
    for (size_t i = 0; i < stream.size(); ++i) indices_.push_back(start + static_cast<int>(i));
}

} // namespace engine
