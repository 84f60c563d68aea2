#pragma once
// Timed sequences: C++20 coroutines that run a behaviour's multi-step action between
// frames. A function returning Sequence may `co_await` one of the waits below.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace dw {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame };

class Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0.0;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    /// Hands the coroutine to the scheduler, which then owns and frees it.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

/// Identifies a started sequence; stays valid to pass to StopSequence after it ended.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Wait for `seconds` of game time (stretches and stops with the time scale).
inline detail::WaitAwaiter WaitSeconds(double seconds) {
    return {WaitKind::GameSeconds, seconds};
}
/// Wait for `seconds` of real time (ignores the time scale).
inline detail::WaitAwaiter WaitRealSeconds(double seconds) {
    return {WaitKind::RealSeconds, seconds};
}
/// Resume in the next frame, after Update.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0}; }
/// Resume at the end of this frame, after rendering.
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0}; }

}  // namespace dw
