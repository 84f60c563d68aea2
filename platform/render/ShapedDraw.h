#pragma once
// Drawing a picture the way its shape (PictureShape) allows: the parts that show, opaque
// rows marked opaque while the tint is solid, and a picture of one-colour rows as coloured
// strips. It draws what the whole picture would.

#include <vector>

#include "platform/render/RenderDevice.h"
#include "platform/render/TextureLibrary.h"

namespace dw {

/// Draws the `src` region (the picture's own texels) of `region` into the quad whose
/// window pixels `corners` are the images of src's top-left, top-right, bottom-right and
/// bottom-left corners. `vertices` and `indices` are scratch buffers, left empty.
void DrawShaped(RenderDevice& device, const PictureRegion& region, RectF src,
                const Vec2 (&corners)[4], Color tint, std::vector<Vertex>& vertices,
                std::vector<int>& indices);

}  // namespace dw
