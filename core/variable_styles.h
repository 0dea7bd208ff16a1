#pragma once
// Authored presets raised like any variable: a text style, a title with subtitle, a gradient, a curve.
#include "core/curves.h"
#include "core/game_event.h"

#include <string>

namespace engine {
class Material;
}

// What VariableTextFormat styles: a text-rendering component implements it.
class Text_Format_Target {
public:
    enum Style { Normal = 0, Bold = 1, UpperCase = 16 };
    virtual ~Text_Format_Target() = default;
    virtual void SetFont(const engine::Asset* font) = 0;
    virtual void SetFontSize(float size) = 0;
    virtual int FontStyle() const = 0;
    virtual void SetFontStyle(int style) = 0;
    virtual void SetFontMaterial(engine::Material* material) = 0;
    virtual void SetCharacterSpacing(float spacing) = 0;
    virtual void SetLineSpacing(float spacing) = 0;
};

class VariableTextFormat : public GameEvent {
public:
    float Size = 40.0f;
    engine::Asset* Font = nullptr; // the text renderer's font asset
    engine::Material* Material = nullptr;
    bool Bold = false;
    float CharacterSpacing = 0.0f;
    float LineSpacing = 0.0f;
    bool UpperCase = false;

    static void describe(engine::AssetFields<VariableTextFormat>& f);
    // Font, size, bold or normal, material, character and line spacing; then upper case if set.
    void Format_Text(Text_Format_Target& text) const;
};

class VariableTitleSubtitle : public GameEvent {
public:
    std::string Title;
    std::string Subtitle;
    static void describe(engine::AssetFields<VariableTitleSubtitle>& f);
};

class VariableGradient : public GameEvent {
public:
    ::Gradient Gradient;
    static void describe(engine::AssetFields<VariableGradient>& f);
};

class VariableAnimationCurve : public GameEvent {
public:
    ::AnimationCurve AnimationCurve;
    static void describe(engine::AssetFields<VariableAnimationCurve>& f);
};
