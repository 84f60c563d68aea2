#pragma once
// Where an object is drawn this frame. Objects carried by a physics body are drawn at the
// body's pose interpolated between its last two steps, so motion stays smooth when the
// frame rate and the 50 Hz physics disagree.

#include "platform/core/Vec.h"

namespace dw {

class SceneObject;

struct DrawPose {
    Vec2 position;
    float rotation = 0.f;  ///< degrees
    Vec2 scale{1.f, 1.f};

    /// A point of the object's local space in the world.
    Vec2 Apply(Vec2 local) const {
        return position + Rotate({local.x * scale.x, local.y * scale.y}, rotation);
    }
    /// The pose of a child with this local pose.
    DrawPose Child(Vec2 localPosition, float localRotation, Vec2 localScale) const {
        return {Apply(localPosition),
                rotation + localRotation,
                {scale.x * localScale.x, scale.y * localScale.y}};
    }
};

/// The world pose to draw `object` at, `alpha` (0..1) of a physics step past the last step.
DrawPose PoseForDrawing(const SceneObject& object, float alpha);

}  // namespace dw
