#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

// One UI vertex: position in the graphic's local space, an 8-bit colour and a texture uv.
struct UiVertex {
    Vector3 position;
    Color32 color{255, 255, 255, 255};
    Vector2 uv;

    friend bool operator==(const UiVertex&, const UiVertex&) = default;
};

// The vertex data of one graphic while it is being built: indexed vertices, or a triangle
// stream (three vertices per triangle, as mesh effects read and write it).
class VertexHelper {
public:
    void Clear();
    int VertexCount() const { return static_cast<int>(vertices_.size()); }
    int IndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVertex(const UiVertex& vertex);
    void AddVertex(Vector3 position, Color32 color, Vector2 uv);
    // ArgumentError when an index is not a vertex.
    void AddTriangle(int a, int b, int c);
    // Four vertices (bottom-left, top-left, top-right, bottom-right) and their two triangles.
    void AddQuad(const UiVertex quad[4]);

    // ArgumentError out of range.
    const UiVertex& GetVertex(int index) const;
    void SetVertex(int index, const UiVertex& vertex);

    // The triangles as a stream: 3 vertices per triangle, in index order.
    void GetTriangleStream(std::vector<UiVertex>& stream) const;
    // Appends triangles from a stream; ArgumentError unless its size is a multiple of 3.
    void AddTriangleStream(const std::vector<UiVertex>& stream);

    const std::vector<UiVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
