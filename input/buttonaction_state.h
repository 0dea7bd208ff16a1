#pragma once
// One look of a presented button: sprites and the foreground colour, with the tints a press uses.
#include "engine/core/color.h"

namespace engine {
class Asset;
template <typename S> class AssetFields;
} // namespace engine

struct ButtonAction_State {
    engine::Asset* Foreground = nullptr; // an image asset (Generated_Sprite)
    engine::Asset* Background = nullptr;
    engine::Color Color = engine::Color::black();
    engine::Color Background_Pressed = engine::Color(0.75f, 0.75f, 0.75f, 1.0f);
    engine::Color Foreground_Pressed = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);

    static void describe(engine::AssetFields<ButtonAction_State>& f);
};
