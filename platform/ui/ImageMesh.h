#pragma once
// The triangles of an image in its frame: whole, nine-sliced, or filled part-way.
// Positions are in the rect's frame and uvs span 0..1 over the picture.

#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/ui/UiPicture.h"

namespace dw::ui {

enum class FillMethod;

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    void AddQuad(RectF pos, RectF uv, Color c);
};

/// `uv` is the picture region (0..1); `pictureSize` in pixels; `border` in pixels and
/// `borderScale` units per pixel. Borders shrink together when the rect is too small.
Mesh SlicedMesh(RectF rect, Vec2 pictureSize, UiInsets border, float borderScale, Color c);
Mesh FilledMesh(RectF rect, FillMethod method, int origin, float amount, bool clockwise, Color c);

}  // namespace dw::ui
