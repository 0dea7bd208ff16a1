/*
 * Describes the authored fields of the style presets and applies a text format to a target.
 * Format_Text() pushes the whole preset through the target's setters and keeps no link to it, so a
 * later change to the preset shows only after another call.
 */
#include "core/variable_styles.h"

#include "engine/assets/asset_fields.h"
#include "engine/render/material.h"

void VariableTextFormat::describe(engine::AssetFields<VariableTextFormat>& f) {
    f.field("Size", &VariableTextFormat::Size);
    f.field("Font", &VariableTextFormat::Font);
    f.field("Material", &VariableTextFormat::Material);
    f.field("Bold", &VariableTextFormat::Bold);
    f.field("CharacterSpacing", &VariableTextFormat::CharacterSpacing);
    f.field("LineSpacing", &VariableTextFormat::LineSpacing);
    f.field("UpperCase", &VariableTextFormat::UpperCase);
}

void VariableTextFormat::Format_Text(Text_Format_Target& text) const {
    text.SetFont(Font);
    text.SetFontSize(Size);
    // Replaces the target's whole style, clearing flags left by an earlier format. It must
    // therefore run before upper case is added, or that flag would be lost.
    text.SetFontStyle(Bold ? Text_Format_Target::Bold : Text_Format_Target::Normal);
    text.SetFontMaterial(Material);
    text.SetCharacterSpacing(CharacterSpacing);
    text.SetLineSpacing(LineSpacing);
    // Adds the flag to the style the target reports, so bold survives: 1 | 16 gives 17.
    if (UpperCase)
        text.SetFontStyle(text.FontStyle() | Text_Format_Target::UpperCase);
}

void VariableTitleSubtitle::describe(engine::AssetFields<VariableTitleSubtitle>& f) {
    f.field("Title", &VariableTitleSubtitle::Title);
    f.field("Subtitle", &VariableTitleSubtitle::Subtitle);
}

void VariableGradient::describe(engine::AssetFields<VariableGradient>& f) {
    f.field("Gradient", &VariableGradient::Gradient);
}

void VariableAnimationCurve::describe(engine::AssetFields<VariableAnimationCurve>& f) {
    f.field("AnimationCurve", &VariableAnimationCurve::AnimationCurve);
}

PLUMBIX_ASSET_CLASS(VariableTextFormat, GameEvent)
PLUMBIX_ASSET_CLASS(VariableTitleSubtitle, GameEvent)
PLUMBIX_ASSET_CLASS(VariableGradient, GameEvent)
PLUMBIX_ASSET_CLASS(VariableAnimationCurve, GameEvent)
