#pragma once
// A plain palette colour (the persona's skin, hair and shirt palettes).
#include "data/definition.h"

#include <span>
#include <vector>

class Definition_Color : public Definition {
public:
    engine::Color Color = engine::Color::white();

    static void describe(engine::AssetFields<Definition_Color>& f);

    // The catalogue object; its renderer's own material copy gets Color as its main colour.
    engine::SceneObject& CreateSceneObject(engine::SceneObject& parent) override;

    // The colours of a palette, in order; an absent entry gives white, so indices stay aligned.
    static std::vector<engine::Color> Colors(std::span<const Definition_Color* const> list);
};
