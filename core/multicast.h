#pragma once
// A multicast callback: the callables added to it run in the order they were added. Adding or
// removing callables while it runs (even removing the running one) is safe: additions wait for
// the next call, removals take effect at once, and the storage is tidied when the call ends.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

template <typename... Args> class Multicast {
public:
    using Fn = std::function<void(Args...)>;
    using Handle = std::size_t;

    Multicast() = default;
    Multicast(Fn fn) { add(std::move(fn)); } // NOLINT(google-explicit-constructor): a callable converts

    // Replaces every callable with fn.
    Multicast& operator=(Fn fn) {
        clear();
        add(std::move(fn));
        return *this;
    }

    // Returns a handle for remove(); an empty callable is ignored (handle 0).
    Handle add(Fn fn) {
        if (!fn)
            return 0;
        (running_ ? pending_ : slots_).push_back({++last_, std::move(fn), true});
        return last_;
    }
    void remove(Handle h) {
        for (auto* list : {&slots_, &pending_})
            for (auto& s : *list)
                if (s.handle == h && s.alive) {
                    s.alive = false;
                    tidy();
                    return;
                }
    }
    void clear() {
        for (auto& s : slots_)
            s.alive = false;
        pending_.clear();
        tidy();
    }

    explicit operator bool() const {
        for (const auto* list : {&slots_, &pending_})
            for (const auto& s : *list)
                if (s.alive)
                    return true;
        return false;
    }

    void operator()(Args... args) {
        ++running_;
        const std::size_t n = slots_.size();
        for (std::size_t i = 0; i < n; ++i)
            if (slots_[i].alive)
                slots_[i].fn(args...);
        --running_;
        tidy();
    }

private:
    struct Slot {
        Handle handle;
        Fn fn;
        bool alive;
    };
    void tidy() {
        if (running_)
            return;
        std::erase_if(slots_, [](const Slot& s) { return !s.alive; });
        for (auto& p : pending_)
            if (p.alive)
                slots_.push_back(std::move(p));
        pending_.clear();
    }
    std::vector<Slot> slots_;
    std::vector<Slot> pending_;
    Handle last_ = 0;
    int running_ = 0;
};
