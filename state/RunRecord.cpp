/*
 * Packs a recorded run into replay bytes and back, and finds the car's pose at a moment of a run.
 * EncodeRun has Body write the fields through Writer, compresses them and puts a header in front;
 * DecodeRun checks that header before it inflates the body and hands it to ParseBody. The body
 * carries no field names, so Body and ParseBody must keep the same fields, order and widths, and a
 * changed layout needs a new version. Poses and their times are rounded on writing, while frame
 * times, clock, inputs and outcome keep their exact floats.
 */
#include "state/RunRecord.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace dw {
namespace {

constexpr std::size_t kMagicSize = 8;
constexpr std::size_t kFingerprintSize = 16;
// 8 + 2 + 16 + 4 + 4 = 34 bytes: magic, version at 8, fingerprint at 10, payload length at 26,
// checksum at 30. DecodeRun uses these offsets as plain numbers, so they must change together with
// the sizes.
constexpr std::size_t kHeaderSize = kMagicSize + 2 + kFingerprintSize + 4 + 4;
// A body never inflates past this: about four hours of driving.
constexpr uLong kMaxBody = 64u << 20;
// Steps per unit: positions are kept to 1/1024, angles to 1/100, times to 1/1000. The file does
// not store these numbers, so changing one would alter the poses read from runs already written.
constexpr double kPositionQuantum = 1024.0;
constexpr double kAngleQuantum = 100.0;
constexpr double kTimeQuantum = 1000.0;

// Appends values to a byte string, low byte first whatever the machine's own order. Reader takes
// them back call for call.
class Writer {
  public:
    void Byte(std::uint8_t b) { out_.push_back(static_cast<char>(b)); }
    void Raw(const void* p, std::size_t n) { out_.append(static_cast<const char*>(p), n); }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) Byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }
    void F64(double v) { U64(std::bit_cast<std::uint64_t>(v)); }
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
    // 0x02, and 0 to 127 take one byte.
    void Var(std::uint64_t v) {
        while (v >= 0x80) {
            Byte(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        Byte(static_cast<std::uint8_t>(v));
    }
    // Folds the sign into the lowest bit so that small values of either sign stay short in Var: 0,
    // -1, 1, -2 become 0, 1, 2, 3.
    void Signed(std::int64_t v) {
        Var((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    void Text(const std::string& s) {
        Var(s.size());
        Raw(s.data(), s.size());
    }
    std::string& bytes() { return out_; }

  private:
    std::string out_;
};

// Reads what Writer wrote from a string it only refers to, which must outlive it. A failure is
// remembered, not thrown: ok_ turns false and never back, and Byte gives 0 past the end, so
// callers can read on and check ok() later.
class Reader {
  public:
    explicit Reader(const std::string& in) : in_(in) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == in_.size(); }
    std::uint8_t Byte() {
        if (pos_ >= in_.size()) {
            ok_ = false;
            return 0;
        }
        return static_cast<std::uint8_t>(in_[pos_++]);
    }
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(Byte()) << (8 * i);
        return v;
    }
    std::uint64_t U64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= std::uint64_t(Byte()) << (8 * i);
        return v;
    }
    float F32() { return std::bit_cast<float>(U32()); }
    double F64() { return std::bit_cast<double>(U64()); }
    std::uint64_t Var() {
        std::uint64_t v = 0;
        // Shifts 0 to 63 allow ten bytes; a tenth that still announces more is corrupt. Past the
        // end, Byte's 0 has no top bit and ends the loop.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = Byte();
            v |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        ok_ = false;
        return 0;
    }
    std::int64_t Signed() {
        const std::uint64_t z = Var();
        return static_cast<std::int64_t>(z >> 1) ^ -static_cast<std::int64_t>(z & 1);
    }
    int Int() { return static_cast<int>(Signed()); }
    /// A count of items each at least `minBytes` long: more than the bytes left is corrupt.
    std::size_t Count(std::size_t minBytes = 1) {
        const std::uint64_t n = Var();
        // Checked before a caller allocates, so a damaged count cannot ask for a huge vector. With
        // 100 bytes left and 12 per item, at most 8 items pass.
        if (n > (in_.size() - pos_) / std::max<std::size_t>(minBytes, 1)) {
            ok_ = false;
            return 0;
        }
        return static_cast<std::size_t>(n);
    }
    std::string Text() {
        const std::size_t n = Count();
        if (!ok_) return {};
        std::string s = in_.substr(pos_, n);
        pos_ += n;
        return s;
    }

  private:
    const std::string& in_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

std::int64_t Quantise(float v, double quantum) {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(v) * quantum));
}
float Unquantise(std::int64_t q, double quantum) {
    return static_cast<float>(static_cast<double>(q) / quantum);
}

// Channels of the pose stream: x, y, angle of each body, then the time.
float& Channel(CarPose& p, int c) {
    // c runs from 0 to 8, three channels to a body: 5 is the angle of body 1. The poses are stored
    // in this order, so it is part of the format.
    BodyPose& b = p.body[c / 3];
    return c % 3 == 0 ? b.x : c % 3 == 1 ? b.y : b.angle;
}
double QuantumOf(int c) { return c % 3 == 2 ? kAngleQuantum : kPositionQuantum; }

// Second differences: steady motion costs next to nothing once compressed.
void WriteSeries(Writer& w, const std::vector<std::int64_t>& q) {
    // Each value is stored as its distance from where the two before it point: 10, 20, 30, 45
    // become 10, 0, 0, 5.
    std::int64_t a = 0, b = 0;  // the two values before
    for (std::int64_t v : q) {
        w.Signed(v - 2 * b + a);
        a = b;
        b = v;
    }
}
std::vector<std::int64_t> ReadSeries(Reader& r, std::size_t n) {
    // Each value is rebuilt from the two decoded before it, so the order cannot change. The result
    // has n entries even after a failed read, the rest staying 0, which keeps the callers'
    // indexing valid.
    std::vector<std::int64_t> q(n);
    std::int64_t a = 0, b = 0;
    for (std::size_t i = 0; i < n && r.ok(); ++i) {
        q[i] = r.Signed() + 2 * b - a;
        a = b;
        b = q[i];
    }
    return q;
}

void WritePose(Writer& w, const CarPose& p) {
    for (const BodyPose& b : p.body) {
        w.F32(b.x);
        w.F32(b.y);
        w.F32(b.angle);
    }
}
CarPose ReadPose(Reader& r) {
    CarPose p;
    for (BodyPose& b : p.body) {
        b.x = r.F32();
        b.y = r.F32();
        b.angle = r.F32();
    }
    return p;
}

// Frame times: a tag per frame; steady frames repeat the last time, measured frames
// are whole microseconds in the window, anything else is kept as its bits.
float Micros(std::uint64_t us) { return static_cast<float>(static_cast<double>(us) / 1e6); }

// Times must come back bit for bit, so the microsecond form is used only when Micros yields the
// same float again. Comparing bits keeps -0 apart from 0 and lets NaN through as raw bits. A first
// frame of 0.016 s takes three bytes, tag 1 and 16000; the same time again takes only tag 0.
void WriteFrameTimes(Writer& w, const std::vector<float>& times) {
    w.Var(times.size());
    float last = 0.f;
    for (float t : times) {
        if (std::bit_cast<std::uint32_t>(t) == std::bit_cast<std::uint32_t>(last)) {
            w.Byte(0);
        } else if (const double us = std::round(static_cast<double>(t) * 1e6);
                   us >= 0 && us < 1e9 &&
                   std::bit_cast<std::uint32_t>(Micros(static_cast<std::uint64_t>(us))) ==
                       std::bit_cast<std::uint32_t>(t)) {
            w.Byte(1);
            w.Var(static_cast<std::uint64_t>(us));
        } else {
            w.Byte(2);
            w.F32(t);
        }
        last = t;
    }
}
std::vector<float> ReadFrameTimes(Reader& r) {
    const std::size_t n = r.Count();
    std::vector<float> times;
    times.reserve(n);
    float last = 0.f;
    for (std::size_t i = 0; i < n && r.ok(); ++i) {
        const std::uint8_t tag = r.Byte();
        if (tag == 1)
            last = Micros(r.Var());
        else if (tag == 2)
            last = r.F32();
        else if (tag != 0)
            return {};
        times.push_back(last);
    }
    return times;
}

std::string Body(const RunRecord& run) {
    Writer w;
    w.Text(run.fingerprint);
    w.Text(run.playerName);
    w.Text(run.date);
    w.Text(run.mapKey);
    w.Signed(run.map);
    w.Signed(run.difficulty);
    w.Text(run.sceneName);
    w.Signed(run.car);
    w.Text(run.upgrades);
    w.Signed(run.controlsType);
    w.Signed(run.startGears);
    w.Signed(run.debugConsole);
    w.U64(run.seed);
    const RecordedClock& c = run.clock;
    w.F32(c.timeScale);
    w.F32(c.deltaTime);
    w.F32(c.unscaledDeltaTime);
    w.F32(c.fixedDeltaTime);
    w.F64(c.time);
    w.F64(c.realtimeSinceStartup);
    w.F64(c.fixedTime);
    w.F32(c.fixedAlpha);
    w.Signed(c.frameCount);
    w.F64(c.accumulator);
    w.U32(run.heldKeys);
    w.F32(run.stickX);
    w.F32(run.stickY);
    w.U64(run.heldKeysHigh);
    w.U32(run.heldPads);
    w.Text(run.bindings);

    WriteFrameTimes(w, run.frameTimes);
    w.Var(run.inputs.size());
    std::uint32_t frame = 0;
    for (const RecordedInput& in : run.inputs) {
        // Frames are stored as steps from the one before, which stay short while the inputs are in
        // frame order: 100, 100, 130 give 100, 0, 30. The screens and events below do the same,
        // each list starting from 0 again.
        w.Var(in.frame - frame);
        frame = in.frame;
        const InputChange& ch = in.change;
        w.Byte(static_cast<std::uint8_t>(ch.kind));
        w.Signed(ch.code);
        w.Signed(ch.phase);
        w.F32(ch.x);
        w.F32(ch.y);
        w.Text(ch.text);
    }
    w.Var(run.screens.size());
    frame = 0;
    for (const ScreenChange& s : run.screens) {
        w.Var(s.frame - frame);
        frame = s.frame;
        w.F32(s.width);
        w.F32(s.height);
    }
    w.Var(run.events.size());
    frame = 0;
    for (const RunEvent& e : run.events) {
        w.Var(e.frame - frame);
        frame = e.frame;
        w.Byte(static_cast<std::uint8_t>(e.kind));
        w.Signed(e.value);
    }

    // Poses channel by channel, then their times.
    const std::size_t n = run.poses.size();
    w.Var(n);
    std::vector<std::int64_t> q(n);
    // Values of one channel stand together, so neighbours differ little. The const_cast is needed
    // because Channel returns a writable reference; the run is only read.
    for (int ch = 0; ch < 9; ++ch) {
        for (std::size_t i = 0; i < n; ++i)
            q[i] = Quantise(Channel(const_cast<CarPose&>(run.poses[i]), ch), QuantumOf(ch));
        WriteSeries(w, q);
    }
    // Writes one time per pose, 0 where poseTimes is shorter, so the reader needs no second count.
    for (std::size_t i = 0; i < n; ++i)
        q[i] = Quantise(i < run.poseTimes.size() ? run.poseTimes[i] : 0.f, kTimeQuantum);
    WriteSeries(w, q);

    const RunOutcome& o = run.outcome;
    w.Byte(o.finished ? 1 : 0);
    w.Byte(o.crashed ? 1 : 0);
    w.Var(o.frames);
    w.Signed(o.score);
    w.F32(o.time);
    w.F32(o.distance);
    WritePose(w, o.finalPose);
    return std::move(w.bytes());
}

std::optional<RunRecord> ParseBody(const std::string& bytes, int version) {
    Reader r(bytes);
    RunRecord run;
    run.fingerprint = r.Text();
    run.playerName = r.Text();
    run.date = r.Text();
    run.mapKey = r.Text();
    run.map = r.Int();
    run.difficulty = r.Int();
    run.sceneName = r.Text();
    run.car = r.Int();
    run.upgrades = r.Text();
    run.controlsType = r.Int();
    run.startGears = r.Int();
    run.debugConsole = r.Int();
    run.seed = r.U64();
    RecordedClock& c = run.clock;
    c.timeScale = r.F32();
    c.deltaTime = r.F32();
    c.unscaledDeltaTime = r.F32();
    c.fixedDeltaTime = r.F32();
    c.time = r.F64();
    c.realtimeSinceStartup = r.F64();
    c.fixedTime = r.F64();
    c.fixedAlpha = r.F32();
    c.frameCount = r.Signed();
    c.accumulator = r.F64();
    run.heldKeys = r.U32();
    run.stickX = r.F32();
    run.stickY = r.F32();
    // Runs from before the bindings held no other key and drove with the defaults.
    if (version >= 2) {
        // Version 1 bodies lack these three fields; reading them there would shift all that
        // follows.
        run.heldKeysHigh = r.U64();
        run.heldPads = r.U32();
        run.bindings = r.Text();
    }

    run.frameTimes = ReadFrameTimes(r);
    std::size_t n = r.Count(12);
    std::uint32_t frame = 0;
    for (std::size_t i = 0; i < n && r.ok(); ++i) {
        RecordedInput in;
        frame += static_cast<std::uint32_t>(r.Var());
        in.frame = frame;
        const std::uint8_t kind = r.Byte();
        if (kind > static_cast<std::uint8_t>(InputChange::kLastKind)) return std::nullopt;
        in.change.kind = static_cast<InputChange::Kind>(kind);
        in.change.code = r.Int();
        in.change.phase = r.Int();
        in.change.x = r.F32();
        in.change.y = r.F32();
        in.change.text = r.Text();
        run.inputs.push_back(std::move(in));
    }
    n = r.Count(9);
    frame = 0;
    for (std::size_t i = 0; i < n && r.ok(); ++i) {
        ScreenChange s;
        frame += static_cast<std::uint32_t>(r.Var());
        s.frame = frame;
        s.width = r.F32();
        s.height = r.F32();
        run.screens.push_back(s);
    }
    n = r.Count(3);
    frame = 0;
    for (std::size_t i = 0; i < n && r.ok(); ++i) {
        RunEvent e;
        frame += static_cast<std::uint32_t>(r.Var());
        e.frame = frame;
        const std::uint8_t kind = r.Byte();
        if (kind > static_cast<std::uint8_t>(RunEvent::Kind::Watchable)) return std::nullopt;
        e.kind = static_cast<RunEvent::Kind>(kind);
        e.value = r.Int();
        run.events.push_back(e);
    }

    // A pose takes at least one byte in each of the nine channel series and one in the times,
    // hence 10.
    n = r.Count(10);
    run.poses.assign(n, CarPose{});
    for (int ch = 0; ch < 9 && r.ok(); ++ch) {
        const auto q = ReadSeries(r, n);
        for (std::size_t i = 0; i < n; ++i) Channel(run.poses[i], ch) = Unquantise(q[i], QuantumOf(ch));
    }
    const auto times = ReadSeries(r, n);
    run.poseTimes.resize(n);
    for (std::size_t i = 0; i < n; ++i) run.poseTimes[i] = Unquantise(times[i], kTimeQuantum);

    RunOutcome& o = run.outcome;
    o.finished = r.Byte() != 0;
    o.crashed = r.Byte() != 0;
    o.frames = static_cast<std::uint32_t>(r.Var());
    o.score = r.Int();
    o.time = r.F32();
    o.distance = r.F32();
    o.finalPose = ReadPose(r);
    // The loops above merely stop when the reader fails; this check turns that into a refusal.
    // Bytes left over mean that the fields did not line up.
    if (!r.ok() || !r.atEnd()) return std::nullopt;
    return run;
}

std::uint32_t ReadU32(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<std::uint8_t>(s[at + i])) << (8 * i);
    return v;
}

}  // namespace

// Finds the last pose not later than `time` by binary search, so poseTimes must be in rising
// order. With times 0, 0.1 and 0.2, a time of 0.15 makes upper_bound stop at 2, giving 1. A time
// before the first pose gives 0; -1 means there are no poses.
int PoseIndexAt(const RunRecord& run, float time) {
    if (run.poses.empty()) return -1;
    const std::size_t n = std::min(run.poses.size(), run.poseTimes.size());
    const auto end = run.poseTimes.begin() + static_cast<std::ptrdiff_t>(n);
    const auto it = std::upper_bound(run.poseTimes.begin(), end, time);
    if (it == run.poseTimes.begin()) return 0;
    return static_cast<int>(it - run.poseTimes.begin()) - 1;
}

// Blends linearly between the pose PoseIndexAt finds and the next one. Before the first pose and
// after the last it holds that pose.
std::optional<CarPose> PoseAt(const RunRecord& run, float time) {
    const int i = PoseIndexAt(run, time);
    if (i < 0) return std::nullopt;
    CarPose a = run.poses[static_cast<std::size_t>(i)];
    const std::size_t next = static_cast<std::size_t>(i) + 1;
    if (next >= run.poses.size() || next >= run.poseTimes.size()) return a;
    const float t0 = run.poseTimes[static_cast<std::size_t>(i)], t1 = run.poseTimes[next];
    // Written as !(t1 > t0) so that equal times and NaN both skip the division.
    if (!(t1 > t0) || time <= t0) return a;
    const float f = std::min(1.f, (time - t0) / (t1 - t0));
    const CarPose& b = run.poses[next];
    for (int ch = 0; ch < 9; ++ch) Channel(a, ch) += (Channel(const_cast<CarPose&>(b), ch) - Channel(a, ch)) * f;
    return a;
}

// Applies the rounding a pose goes through in Body and ParseBody, so the result equals what a
// reader of the file gets: an x of 1.3 becomes 1331 / 1024.
CarPose QuantisedPose(const CarPose& pose) {
    CarPose q = pose;
    for (int ch = 0; ch < 9; ++ch)
        Channel(q, ch) = Unquantise(Quantise(Channel(q, ch), QuantumOf(ch)), QuantumOf(ch));
    return q;
}

std::string EncodeRun(const RunRecord& run) {
    const std::string body = Body(run);
    // compressBound gives the largest size the result can have; compress2 sets `size` to the bytes
    // really used.
    uLongf size = compressBound(body.size());
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(body.data()), body.size(), Z_BEST_COMPRESSION);
    packed.resize(size);
    // The body length leads the compressed bytes, so reading knows what to inflate into.
    Writer payload;
    payload.U32(static_cast<std::uint32_t>(body.size()));
    payload.Raw(packed.data(), packed.size());

    Writer file;
    file.Raw(kReplayMagic, kMagicSize);
    file.Byte(kReplayVersion & 0xff);
    file.Byte(kReplayVersion >> 8);
    std::string fingerprint = run.fingerprint;
    // The header field has a fixed width, and DecodeRun strips the padding again. The body keeps
    // the fingerprint whole and the two must match on reading, so it may have at most 16
    // characters and no blank at its end.
    fingerprint.resize(kFingerprintSize, ' ');
    file.Raw(fingerprint.data(), kFingerprintSize);
    const std::string& p = payload.bytes();
    file.U32(static_cast<std::uint32_t>(p.size()));
    file.U32(static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(p.data()), static_cast<uInt>(p.size()))));
    file.Raw(p.data(), p.size());
    return std::move(file.bytes());
}

// Gives a run or the reason there is none. The fingerprint is filled in before the version check,
// so a caller can name the build even of a run whose version is refused.
DecodedRun DecodeRun(const std::string& bytes) {
    DecodedRun d;
    if (bytes.size() < kMagicSize || std::memcmp(bytes.data(), kReplayMagic, kMagicSize) != 0) {
        d.error = "not a replay file";
        return d;
    }
    if (bytes.size() < kHeaderSize) {
        d.error = "truncated: the header is cut short";
        return d;
    }
    const int version = static_cast<std::uint8_t>(bytes[8]) | (static_cast<std::uint8_t>(bytes[9]) << 8);
    d.fingerprint = bytes.substr(10, kFingerprintSize);
    while (!d.fingerprint.empty() && d.fingerprint.back() == ' ') d.fingerprint.pop_back();
    if (version != kReplayVersion && version != 1) {
        d.error = "format version " + std::to_string(version) + " is not supported";
        return d;
    }
    const std::uint32_t length = ReadU32(bytes, 26);
    const std::uint32_t checksum = ReadU32(bytes, 30);
    // Subtracting is sound because the size is at least kHeaderSize by now; kHeaderSize + length
    // could wrap where size_t has 32 bits.
    if (bytes.size() - kHeaderSize < length) {
        d.error = "truncated: " + std::to_string(bytes.size() - kHeaderSize) + " of " +
                  std::to_string(length) + " payload bytes";
        return d;
    }
    if (bytes.size() - kHeaderSize > length) {
        d.error = "damaged: bytes after the payload";
        return d;
    }
    const char* p = bytes.data() + kHeaderSize;
    if (crc32(0, reinterpret_cast<const Bytef*>(p), length) != checksum) {
        d.error = "damaged: checksum mismatch";
        return d;
    }
    // The payload opens with the four bytes of the body length, which the next read needs.
    if (length < 4) {
        d.error = "damaged: empty payload";
        return d;
    }
    const std::uint32_t bodySize = ReadU32(bytes, kHeaderSize);
    // Checked before allocating, since this number sets the size of the buffer: 64 MiB at most.
    if (bodySize > kMaxBody) {
        d.error = "damaged: implausible size";
        return d;
    }
    std::string body(bodySize, '\0');
    uLongf got = bodySize;
    if (uncompress(reinterpret_cast<Bytef*>(body.data()), &got,
                   reinterpret_cast<const Bytef*>(p + 4), length - 4) != Z_OK ||
        got != bodySize) {
        d.error = "damaged: the body does not inflate";
        return d;
    }
    d.run = ParseBody(body, version);
    if (!d.run) {
        d.error = "damaged: the body does not parse";
        return d;
    }
    // The checksum covers the payload but not the header, so the header's fingerprint is held
    // against the body's copy.
    if (d.run->fingerprint != d.fingerprint) {
        d.run.reset();
        d.error = "damaged: header and body name different builds";
    }
    return d;
}

}  // namespace dw
