/*
 * Turns a select style and a definition into the full colour set of a button, and lists the three
 * theme colours as asset fields. Button_Colors picks the main colour by style, and
 * Button_Colors_WithColor spreads it over the button's states.
 */
#include "data/variabledefinition_viewer_theme.h"

#include "data/definition.h"
#include "engine/assets/asset_fields.h"

void VariableDefinition_Viewer_Theme::describe(engine::AssetFields<VariableDefinition_Viewer_Theme>& f) {
    using T = VariableDefinition_Viewer_Theme;
    f.field("colorPressed", &T::colorPressed);
    f.field("colorSelected", &T::colorSelected);
    f.field("colorUnselected", &T::colorUnselected);
}

Button_Color_Set VariableDefinition_Viewer_Theme::Button_Colors(SelectStyle selectStyle,
                                                                const Definition* definition) const {
    switch (selectStyle) {
    case SelectStyle::Unselected:
        // A null definition gets light grey in place of a background colour of its own.
        return Button_Colors_WithColor(definition ? definition->BackgroundColor
                                                  : engine::Color(0.9f, 0.9f, 0.9f, 1.0f),
                                       colorPressed, colorUnselected);
    case SelectStyle::Selected:
        return Button_Colors_WithColor(colorSelected, colorPressed, colorUnselected);
    // Leaves the switch for the transparent set below, as a value outside the enum would.
    case SelectStyle::None:
        break;
    }
    const engine::Color clear(0.0f, 0.0f, 0.0f, 0.0f);
    return Button_Colors_WithColor(clear, clear, clear);
}

Button_Color_Set VariableDefinition_Viewer_Theme::Button_Colors_WithColor(engine::Color color,
                                                                          engine::Color pressed,
                                                                          engine::Color unselected) {
    Button_Color_Set set;
    // Normal, highlighted and selected share one colour, so only pressing or disabling changes the
    // button's look.
    set.normalColor = set.highlightedColor = set.selectedColor = color;
    set.pressedColor = pressed;
    set.disabledColor = unselected;
    set.colorMultiplier = 1.0f;
    set.fadeDuration = 0.1f;
    return set;
}

PLUMBIX_ASSET_CLASS(VariableDefinition_Viewer_Theme, engine::Asset)
