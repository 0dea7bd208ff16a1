/*
 * Forwards each call on a handle to its pool slot, after the pool has confirmed that the slot is
 * running with the handle's generation. On a default or stale handle the setters do nothing but
 * still return the handle for chaining, and the getters give 0. The slot is looked up anew in each
 * call because slots are reused for later tweens.
 */
#include "engine/anim/tween.h"

#include "engine/anim/tweens.h"

#include <utility>

namespace engine {

bool Tween::active() const {
    return tweens_ && tweens_->live(index_, generation_);
}

void Tween::kill(bool complete) {
    if (active())
        tweens_->kill(index_, complete);
}

Tween& Tween::set_ease(Ease ease) {
    if (auto* s = tweens_ ? tweens_->live(index_, generation_) : nullptr)
        s->ease = ease;
    return *this;
}

Tween& Tween::on_complete(std::function<void()> fn) {
    if (auto* s = tweens_ ? tweens_->live(index_, generation_) : nullptr)
        s->on_complete = std::move(fn);
    return *this;
}

Tween& Tween::on_update(std::function<void()> fn) {
    if (auto* s = tweens_ ? tweens_->live(index_, generation_) : nullptr)
        s->on_update = std::move(fn);
    return *this;
}

float Tween::duration() const {
    auto* s = tweens_ ? tweens_->live(index_, generation_) : nullptr;
    return s ? s->duration : 0.0f;
}

float Tween::elapsed() const {
    auto* s = tweens_ ? tweens_->live(index_, generation_) : nullptr;
    return s ? s->elapsed : 0.0f;
}

} // namespace engine
