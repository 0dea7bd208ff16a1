/*
 * Ties tweens of one pool into a group by writing the group's index and generation into their
 * slots. The group itself only counts its running members; Tweens::finish() lowers that count and
 * decides when the group completes. Killing therefore has to search the pool's running list for
 * members.
 */
#include "engine/anim/tween_group.h"

#include "engine/anim/tweens.h"

#include <utility>

namespace engine {

bool TweenGroup::add(Tween tween, bool leader) {
    if (!tweens_ || tween.tweens_ != tweens_)
        return false;
    auto* g = tweens_->live_group(index_, generation_);
    auto* s = tweens_->live(tween.index_, tween.generation_);
    if (!g || !s || s->group != Tweens::kNoGroup)
        return false;
    s->group = index_;
    s->group_generation = generation_;
    s->leader = leader;
    // Stays set even if the leader is later killed, so the ends of other members then no longer
    // complete the group.
    g->has_leader = g->has_leader || leader;
    ++g->running;
    return true;
}

TweenGroup& TweenGroup::on_complete(std::function<void()> fn) {
    if (auto* g = tweens_ ? tweens_->live_group(index_, generation_) : nullptr)
        g->on_complete = std::move(fn);
    return *this;
}

bool TweenGroup::active() const {
    auto* g = tweens_ ? tweens_->live_group(index_, generation_) : nullptr;
    return g && g->running > 0;
}

void TweenGroup::kill(bool complete) {
    if (!active())
        return;
    // Members in start order; the running list keeps its order and only grows meanwhile.
    ++tweens_->busy_;
    // The size is read again each round, so a tween that a completion callback adds to this group
    // is killed too.
    for (std::size_t k = 0; k < tweens_->running_.size(); ++k) {
        const std::uint32_t i = tweens_->running_[k];
        const auto& s = tweens_->slots_[i];
        if (s.state == Tweens::State::Running && s.group == index_ && s.group_generation == generation_)
            tweens_->kill(i, complete);
    }
    --tweens_->busy_;
    // The compaction inside each kill was held back by busy_ to keep k valid; it is made up for
    // here.
    tweens_->compact(false);
}

} // namespace engine
