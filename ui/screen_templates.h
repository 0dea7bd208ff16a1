#pragma once
// The authored templates of the interface, built in code with generated art: the screen (header,
// details line, middle area, soft background), the window (panel, title ribbon, message, item
// picture, buttons, close button), buttons, location buttons, the collection's play card and the
// empty-list card of screens whose lists arrive later. While the object lives its templates are
// found by name ("Screen", "Window", "Button", "LocationButton", "PlayCard", "EmptyList").
#include "engine/core/color.h"
#include "engine/scene/prefab.h"
#include "ui/ui_templates.h"

#include <memory>
#include <vector>

namespace engine {
class FontLibrary;
class SoundPlayer;
class Sprite;
} // namespace engine
class ButtonAction;

class Screen_Templates {
public:
    // The look.
    static constexpr engine::Color kInk{0.33f, 0.22f, 0.45f, 1.0f};
    static constexpr engine::Color kPink{1.0f, 0.45f, 0.66f, 1.0f};
    static constexpr engine::Color kPinkDeep{0.93f, 0.32f, 0.58f, 1.0f};
    static constexpr engine::Color kLilac{0.93f, 0.90f, 1.0f, 1.0f};
    // Canvas units a window's 3D picture stands in front of the window.
    static constexpr float kWindowPictureDepth = 300.0f;
    static constexpr float kWindowPictureTilt = 40.0f; // degrees, top towards the viewer

    // sounds plays "Button" when a button is pressed (none: silent).
    Screen_Templates(engine::FontLibrary* fonts, engine::SoundPlayer* sounds = nullptr);
    ~Screen_Templates();

    // Actions of the header and window buttons; set before screens are made.
    ButtonAction* Back = nullptr;
    ButtonAction* Next = nullptr;
    ButtonAction* Close = nullptr;
    ButtonAction* Play = nullptr;
    engine::SoundPlayer* sounds = nullptr;

    const engine::Prefab& Screen() const { return screen_; }
    const engine::Prefab& Window() const { return window_; }
    const engine::Prefab& Button() const { return button_; }
    const engine::Prefab& LocationButton() const { return location_; }
    const engine::Prefab& EmptyList() const { return empty_; }
    const engine::Prefab& PlayCard() const { return play_; }
    engine::FontLibrary* Fonts() const { return fonts_; }
    const engine::Sprite& Panel() const { return *panel_; }
    const engine::Sprite& Circle() const { return *circle_; }
    const engine::Sprite& Shadow() const { return *shadow_; }

private:
    engine::FontLibrary* fonts_;
    std::unique_ptr<engine::Sprite> panel_, pill_, pillOff_, circle_, shadow_, ribbon_, background_, tab_,
        tabOff_;
    engine::Prefab screen_, window_, button_, location_, empty_, play_;
    std::unique_ptr<UI_Templates::Registration> registration_;
};
