#include "platform/render/DrawPose.h"

#include "platform/core/SceneObject.h"

namespace dw {

DrawPose PoseForDrawing(const SceneObject& object, float alpha) {
    (void)alpha;
    const Vec3 s = object.lossyScale();
    return {object.position().xy(), object.rotation(), {s.x, s.y}};
}

}  // namespace dw
