#pragma once
// How a recipe's colours are laid over the slime: solid, a colour-changing gradient (vertex
// colours), or two or three colours blended through pattern textures. Each shape has its own
// gradient placement; the flat shape may stretch the patterns (UseLargeScale).
#include "data/definition.h"
#include "appearance/slime_shape.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace engine {
class Material;
class Texture2D;
} // namespace engine
class Global_Properties;
class Slime_Color_Values;
class Slime_Pattern_Texture;

class Definition_Slime_Color_Type : public Definition {
public:
    enum class ColorType : std::int32_t { Solid = 0, ColorChanging = 1, TwoColor = 2, ThreeColor = 3 };

    // The colour-changing ramp: offset + direction · position + hole · press.
    struct Parameters {
        glm::vec3 Direction{0.0f};
        float Offset = 0.0f;
        float Hole = 0.0f;
        static void describe(engine::AssetFields<Parameters>& f);
    };

    // A pattern for the round shapes and, optionally, one for the flat shape. Unset: no texture.
    struct TextureGroup {
        Slime_Pattern_Texture* Ball = nullptr;
        Slime_Pattern_Texture* Flat = nullptr;
        static void describe(engine::AssetFields<TextureGroup>& f);
        // Flat with useLargeScale: Flat, or Ball when Flat is unset; otherwise Ball.
        const engine::Texture2D* Texture(Slime_Shape shape, bool useLargeScale) const;
    };

    Global_Properties* global = nullptr;
    Parameters slime; // ball, clay and any shape not listed below
    Parameters flat;
    Parameters mixer;     // in the mixer or bowl
    Parameters miniJar;   // the small slime of a jar cell
    Parameters miniSlime; // the small slime of a catalogue cell
    bool UseLargeScale = false;
    ColorType type = ColorType::Solid;
    TextureGroup texture1;
    TextureGroup texture2;
    float LargeScale = 0.6f;

    static void describe(engine::AssetFields<Definition_Slime_Color_Type>& f);

    bool HasExactlyOneColor() const { return type == ColorType::Solid; }
    bool HasExactlyTwoColors() const {
        return type == ColorType::ColorChanging || type == ColorType::TwoColor;
    }
    bool HasExactlyThreeColors() const { return type == ColorType::ThreeColor; }
    bool IsType_Solid() const { return type == ColorType::Solid; }
    bool IsType_ColorChanging() const { return type == ColorType::ColorChanging; }
    bool IsType_TwoColor() const { return type == ColorType::TwoColor; }
    bool IsType_ThreeColor() const { return type == ColorType::ThreeColor; }
    bool IsColorBlending() const { return type == ColorType::TwoColor || type == ColorType::ThreeColor; }
    bool UsesVertexColors() const { return type != ColorType::Solid; }
    bool ShouldTilt() const override { return false; }

    const Parameters& ParametersForShape(Slime_Shape shape) const;
    const engine::Texture2D* Texture1(Slime_Shape shape) const {
        return texture1.Texture(shape, UseLargeScale);
    }
    const engine::Texture2D* Texture2(Slime_Shape shape) const {
        return texture2.Texture(shape, UseLargeScale);
    }

    // The colour-changing blend weight at position p with press h, from the first colour (0) to the
    // second (1): 1 − clamp(Offset + Direction·p + Hole·h, 0, 1); a ramp that is not a number gives 1.
    static float GetLerp(const Parameters& parameters, const glm::vec3& p, float h);

    // The poured amounts of the three colours: read from the making steps (Slime_Color_Amounts
    // behind global->Steps) for the Ball and Mixer shapes, clamped to 0..1; 1 for every other shape
    // and when the steps are not there.
    std::array<float, 3> ColorAmounts(Slime_Shape shape) const;

    // Writes "_Texture1" / "_Texture2" (none when unset), their scale and offset (stretched on the
    // flat shape with UseLargeScale), and "_Color1" to "_Color3": the faded recipe colours for the
    // two- and three-colour types (a two-colour slime repeats its second colour in the third), or
    // color for the solid and colour-changing types.
    void UpdateMaterialTextures(engine::Material& material, const Slime_Color_Values& colorValues,
                                Slime_Shape shape, const engine::Color& color) const;
};
