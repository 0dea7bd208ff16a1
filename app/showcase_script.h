#pragma once
// A scripted player for the showcase, repeating every period() frames: a finger sweeping the coin
// tray (sparkles), taps on the buttons and the text field, typing with an input-method
// composition, flings of the list both ways, muting and unmuting, and deleting what was typed.
// The text typed in one period is deleted in it, so every period looks alike.
#include <cstdint>

class ShowcaseScene;

class ShowcaseScript {
public:
    static constexpr std::int64_t period() { return 720; }
    // Sets this frame's touches and hands this frame's typing to the scene.
    void apply(std::int64_t frame, ShowcaseScene& scene) const;
};
