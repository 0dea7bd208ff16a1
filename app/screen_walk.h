#pragma once
// A scripted walk through the interface, for looking at it headless: every tab, the play screen
// pushed from the collection and back, a pushed screen of the persona tab and windows over the
// game. After each step the slides settle and the frame is written as DIR/NN-step.png.
#include <string>

namespace engine {
class Scene;
}
class SlimeScene;

// False with error filled when a picture cannot be written or the interface is missing.
bool run_screen_walk(engine::Scene& scene, SlimeScene& slime, const std::string& dir, int width, int height,
                     std::string& error);
