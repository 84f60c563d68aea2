#pragma once
// Small value types of the physics room: body kinds, force modes, poses, ray hits,
// layer masks.

#include <cstdint>
#include <initializer_list>

#include "platform/core/Vec.h"

namespace dw {

class Collider2D;
class Rigidbody2D;

/// Dynamic bodies are simulated; kinematic ones move only by their velocity (or
/// MovePosition); static ones never move on their own.
enum class BodyType2D { Dynamic, Kinematic, Static };

/// Force: applied over the coming step (N, N·m). Impulse: an instant change of momentum.
enum class ForceMode2D { Force, Impulse };

/// A world pose: position in metres, rotation about z in degrees.
struct Pose2D {
    Vec2 position{};
    float rotation = 0.f;
    constexpr bool operator==(const Pose2D&) const = default;
};

/// The 32 object layers as bits: bit n is layer n.
struct LayerMask {
    std::uint32_t value = 0xffffffffu;

    static constexpr LayerMask Everything() { return {0xffffffffu}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    /// A mask of the given layers (0..31; others are ignored).
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        std::uint32_t bits = 0;
        for (int l : layers)
            if (l >= 0 && l < 32) bits |= 1u << l;
        return {bits};
    }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

/// What a ray cast found. The pointers are valid until the end of the frame; keep a Ref
/// to hold on to the collider longer.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // nullptr for colliders without a body of their own
    Vec2 point;
    Vec2 normal;
    float distance = 0.f;
    /// Position of the hit along the ray, 0 at the origin and 1 at the full distance.
    float fraction = 0.f;
};

}  // namespace dw
