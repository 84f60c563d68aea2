/*
 * Folds a code version string, the car handling table, the map designs and the physics defaults
 * into one 64-bit hash and prints it as hex. FingerprintOf passes a single Hasher through the
 * three Hash functions, each continuing from the state the previous one left. The order of fields
 * and calls is therefore part of the result: swapping two lines gives another fingerprint for
 * unchanged content. A new field counts only once it is hashed here.
 */
#include "content/BuildFingerprint.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include <fmt/format.h>

#include "content/cars/CarHandling.h"
#include "content/levels/MapDesign.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace dw {
namespace {

// FNV-1a over explicit field values, never over struct bytes, so padding cannot
// leak into the hash.
class Hasher {
  public:
    // The XOR comes before the multiply, as FNV-1a requires, and the product wraps modulo 2^64.
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            h_ ^= p[i];
            h_ *= 0x100000001b3ull;
        }
    }
    void U32(std::uint32_t v) { Bytes(&v, sizeof v); }
    void I32(int v) { U32(static_cast<std::uint32_t>(v)); }
    // Hashes the exact bit pattern, so 0.0 and -0.0 count as different values.
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    // The length goes in first so that neighbouring texts cannot run together: "ab" then "c"
    // differs from "a" then "bc". The text must not be null.
    void Text(const char* s) {
        const std::size_t n = std::strlen(s);
        U32(static_cast<std::uint32_t>(n));
        Bytes(s, n);
    }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

void HashCars(Hasher& h) {
    h.I32(kCarTemplateCount);
    for (int i = 0; i < kCarTemplateCount; ++i) {
        const CarHandling& c = HandlingOf(i);
        h.I32(static_cast<int>(c.drive));
        h.F32(c.speed);
        h.F32(c.maxSpeed);
        h.F32(c.slowingSpeed);
        h.F32(c.rotationSpeed);
        h.I32(c.jumpForce);
        h.F32(c.mass);
        h.F32(c.wheelMass);
        h.F32(c.suspensionHz);
        h.F32(c.suspensionDamping);
        h.F32(c.wheelFriction);
        h.F32(c.suspensionTravel);
    }
}

void HashMaps(Hasher& h) {
    h.I32(kMapCount);
    // Maps are numbered from 1, unlike the cars above.
    for (int m = 1; m <= kMapCount; ++m) {
        const MapDesign& d = MapDesignOf(m);
        h.Text(d.title.c_str());
        h.U32(d.seed);
        h.F32(d.gravity);
        h.F32(d.groundFriction);
        for (float r : d.roughness) h.F32(r);
        h.F32(d.hardHeight);
        for (float c : d.checkpointEvery) h.F32(c);
        // The count marks where this map's variable-length list ends and the next map begins.
        h.U32(static_cast<std::uint32_t>(d.sections.size()));
        for (const Section& s : d.sections) {
            h.I32(static_cast<int>(s.shape));
            h.F32(s.length);
            h.F32(s.height);
            h.F32(s.param);
            h.U32(s.extras);
            h.I32(static_cast<int>(s.only));
        }
    }
}

void HashPhysics(Hasher& h) {
    // Freshly constructed objects supply these values, so the hash sees the defaults and not what
    // a running scene sets later.
    h.F32(Time{}.fixedDeltaTime);
    PhysicsWorld world;
    h.I32(world.velocityIterations);
    h.I32(world.positionIterations);
    h.F32(world.gravity().x);
    h.F32(world.gravity().y);
}

}  // namespace

std::string FingerprintOf(const char* codeVersion) {
    Hasher h;
    h.Text(codeVersion);
    HashCars(h);
    HashMaps(h);
    HashPhysics(h);
    // Padded with zeros to a fixed width: 0x1f becomes "000000000000001f".
    return fmt::format("{:016x}", h.value());
}

const std::string& BuildFingerprint() {
    static const std::string fingerprint = FingerprintOf(BuildCodeVersion());
    return fingerprint;
}

}  // namespace dw
