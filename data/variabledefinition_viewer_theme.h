#pragma once
// The colours of a viewer's cell buttons, by select style.
#include "engine/assets/asset_class.h"
#include "engine/core/color.h"

class Definition;

// The colour set of a button: its states' colours, a multiplier and the fade between states.
struct Button_Color_Set {
    engine::Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color highlightedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color pressedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color selectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color disabledColor{1.0f, 1.0f, 1.0f, 1.0f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    friend bool operator==(const Button_Color_Set&, const Button_Color_Set&) = default;
};

class VariableDefinition_Viewer_Theme : public engine::Asset {
public:
    enum class SelectStyle : int { None = 0, Unselected = 1, Selected = 2 };

    engine::Color colorPressed{0.0f, 0.5833333f, 1.0f, 1.0f};
    engine::Color colorSelected{0.0f, 0.5833333f, 1.0f, 1.0f};
    engine::Color colorUnselected{0.5f, 0.5f, 0.5f, 0.5f};

    static void describe(engine::AssetFields<VariableDefinition_Viewer_Theme>& f);

    // Unselected: the definition's background colour; Selected: colorSelected; None: all transparent.
    Button_Color_Set Button_Colors(SelectStyle selectStyle, const Definition* definition) const;
    static Button_Color_Set Button_Colors_WithColor(engine::Color color, engine::Color pressed,
                                                    engine::Color unselected);
};
