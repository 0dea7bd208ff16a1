#pragma once
// Implemented by a component whose named floats animation clips may drive ("float" tracks): it
// returns the member that stands for a name, or nullptr. Animators ask once when they bind and
// forget the pointer when the component goes.
//
//   class Morpher : public engine::Component, public engine::AnimatableFloats {
//       float* animated_float(std::string_view name) override {
//           return name == "DeformAmount" ? &DeformAmount : nullptr;
//       }
//   };
#include <string_view>

namespace engine {

class AnimatableFloats {
public:
    virtual float* animated_float(std::string_view name) = 0;

protected:
    ~AnimatableFloats() = default;
};

} // namespace engine
