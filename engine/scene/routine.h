/*
 * Wraps a coroutine that its holder advances with resume(). Each co_await goes through
 * await_transform(), which records the kind of wait and its amount in the promise and suspends;
 * the holder reads promise() to decide when to resume next. The wait types carry data and do no
 * timing themselves. A Routine is the sole owner of its coroutine frame: it can be moved but not
 * copied, and destroys the frame with itself.
 */
#pragma once
// Routines: functions that wait a number of frames or seconds and continue, written as C++20
// coroutines. A routine belongs to a component and stops with it.
//
//   engine::Routine blink(Lamp& lamp) {
//       co_await engine::WaitSeconds{0.5f};
//       lamp.toggle();
//   }
//   component.start_routine(blink(lamp));
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct WaitFrames {
    int frames = 1;
};
struct WaitSeconds {
    float seconds = 0.0f;
};
struct WaitEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    enum class WaitKind { None, Frames, Seconds, EndOfFrame, Until };

    // Inside a routine, co_await accepts just the types that an await_transform() overload below
    // takes.
    struct promise_type {
        WaitKind kind = WaitKind::None;
        int frames = 0;
        float seconds = 0.0f;
        std::function<bool()> condition;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Nothing in the body runs until the first resume().
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Suspends at the end so the frame outlives the body: done() can still ask it, and reset()
        // frees it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitFrames w) {
            kind = WaitKind::Frames;
            // Negative counts become 0; the coroutine suspends even then.
            frames = w.frames < 0 ? 0 : w.frames;
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) {
            kind = WaitKind::Seconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(WaitEndOfFrame) {
            kind = WaitKind::EndOfFrame;
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            kind = WaitKind::Until;
            condition = std::move(w.condition);
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    void resume() {
        if (handle_ && !handle_.done()) handle_.resume();
    }
    // Call only on a valid() routine.
    promise_type& promise() { return handle_.promise(); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

} // namespace engine
