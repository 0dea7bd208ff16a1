#pragma once
// Builds presented buttons from code: the object tree a ButtonAction is shown on, with a press
// sound and a title label.
//
//   ButtonTemplates::Options o;
//   o.sounds = &soundPlayer;            // plays "Button" on press
//   o.size = {470, 140};
//   MyButton_Click_Simple& back = ButtonTemplates::Simple(header, backAction, o);
//   MyButton_Click& tab = ButtonTemplates::Rich(bar, tabAction, o);
//
// Simple: "<action name>" [RectTransform, background Image, Button] with children
// "Foreground" [Image, inset by PaddingImage] and "Title" [label stretched over the button].
// Rich adds "OuterImage"/"InnerImage", "OuterTemplate"/"InnerTemplate"/"Tilt"/"Spin" (the
// rotating object) and "OuterText"/"Title", placed by the action's alignments and paddings.
#include "engine/core/color.h"

#include <glm/glm.hpp>

namespace engine {
class FontLibrary;
class SceneObject;
class SoundPlayer;
} // namespace engine
class ButtonAction;
class MyButton_Click;
class MyButton_Click_Simple;

class ButtonTemplates {
public:
    struct Options {
        glm::vec2 size{360.0f, 140.0f};
        glm::vec2 position{0.0f}; // anchored position, anchors and pivot centred
        engine::SoundPlayer* sounds = nullptr;
        engine::FontLibrary* fonts = nullptr;
        float fontSize = 48.0f;
        engine::Color titleColor = engine::Color(0.22f, 0.16f, 0.30f, 1.0f);
    };

    static MyButton_Click_Simple& Simple(engine::SceneObject& parent, ButtonAction* action,
                                         const Options& options);
    static MyButton_Click& Rich(engine::SceneObject& parent, ButtonAction* action, const Options& options);
};
