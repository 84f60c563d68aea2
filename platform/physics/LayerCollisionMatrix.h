#pragma once
// Which of the 32 object layers collide with which: symmetric, all pairs on at first.

#include <array>
#include <cstdint>

namespace dw {

class LayerCollisionMatrix {
  public:
    LayerCollisionMatrix() { masks_.fill(0xffffffffu); }

    /// Out-of-range layers are ignored.
    void Set(int a, int b, bool collide) {
        if (!Valid(a) || !Valid(b)) return;
        if (collide) {
            masks_[a] |= 1u << b;
            masks_[b] |= 1u << a;
        } else {
            masks_[a] &= ~(1u << b);
            masks_[b] &= ~(1u << a);
        }
    }
    bool Get(int a, int b) const { return Valid(a) && Valid(b) && (masks_[a] >> b & 1u) != 0; }
    /// The layers `layer` collides with as mask bits (a layer out of range counts as 0).
    std::uint32_t MaskOf(int layer) const { return masks_[Valid(layer) ? layer : 0]; }

    static bool Valid(int layer) { return layer >= 0 && layer < 32; }
    /// Whether objects on these layers collide (layers out of range count as 0).
    bool Collide(int a, int b) const { return (MaskOf(a) >> (Valid(b) ? b : 0) & 1u) != 0; }

  private:
    std::array<std::uint32_t, 32> masks_;
};

}  // namespace dw
