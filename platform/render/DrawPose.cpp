/*
 * Pairs the object's interpolated position and rotation with its current world scale, which alpha
 * does not affect.
 */
#include "platform/render/DrawPose.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace dw {

DrawPose PoseForDrawing(const SceneObject& object, float alpha) {
    const Vec3 s = object.lossyScale();
    const Pose2D pose = Rigidbody2D::InterpolatedPoseOf(object, alpha);
    return {pose.position, pose.rotation, {s.x, s.y}};
}

}  // namespace dw
