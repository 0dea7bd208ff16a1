/*
 * Turns a slime's colour type into what a shader needs: pattern textures, their placement and
 * three colours. UpdateMaterialTextures brings this together: it fades the recipe colours by
 * ColorAmounts, picks a texture from each TextureGroup and writes the results into the material's
 * properties. The colour-changing ramp takes a separate path, where ParametersForShape supplies
 * the placement and GetLerp turns it into a weight for one position. The describe functions tie
 * authored names to the members that these methods read.
 */
#include "appearance/definition_slime_color_type.h"

#include "appearance/slime_color_amounts.h"
#include "appearance/slime_color_values.h"
#include "appearance/slime_pattern_texture.h"
#include "core/global_properties.h"
#include "engine/assets/asset_fields.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace {

// The order of the comparisons matters: t > 0 is false for not-a-number, so such a value ends at 0
// instead of spreading into colours and weights.
float clamp01(float t) {
    return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f;
}

// Property ids, looked up once.
struct TextureIds {
    int Texture1 = engine::ShaderProperty::id("_Texture1");
    int Texture2 = engine::ShaderProperty::id("_Texture2");
    int Color1 = engine::ShaderProperty::id("_Color1");
    int Color2 = engine::ShaderProperty::id("_Color2");
    int Color3 = engine::ShaderProperty::id("_Color3");
};
// The function-local static runs the five lookups on the first call, and later calls reuse the
// same ids.
const TextureIds& ids() {
    static const TextureIds i;
    return i;
}

} // namespace

void Definition_Slime_Color_Type::Parameters::describe(engine::AssetFields<Parameters>& f) {
    f.field("Direction", &Parameters::Direction);
    f.field("Offset", &Parameters::Offset);
    f.field("Hole", &Parameters::Hole);
}

void Definition_Slime_Color_Type::TextureGroup::describe(engine::AssetFields<TextureGroup>& f) {
    f.field("Ball", &TextureGroup::Ball);
    f.field("Flat", &TextureGroup::Flat);
}

const engine::Texture2D* Definition_Slime_Color_Type::TextureGroup::Texture(Slime_Shape shape,
                                                                            bool useLargeScale) const {
    // The fallback goes one way only: a group with just Flat set gives the round shapes no
    // texture.
    const Slime_Pattern_Texture* chosen = Ball;
    if (shape == Slime_Shape::Flat && useLargeScale && Flat)
        chosen = Flat;
    return chosen ? chosen->Texture() : nullptr;
}

void Definition_Slime_Color_Type::describe(engine::AssetFields<Definition_Slime_Color_Type>& f) {
    using D = Definition_Slime_Color_Type;
    using C = ColorType;
    f.field("global", &D::global);
    f.field("slime", &D::slime);
    f.field("flat", &D::flat);
    f.field("mixer", &D::mixer);
    f.field("miniJar", &D::miniJar);
    f.field("miniSlime", &D::miniSlime);
    f.field("UseLargeScale", &D::UseLargeScale);
    // The type is authored by name, so a new ColorType value needs an entry here before an asset
    // can select it.
    f.enumeration("type", &D::type,
                  {{"Solid", C::Solid},
                   {"ColorChanging", C::ColorChanging},
                   {"TwoColor", C::TwoColor},
                   {"ThreeColor", C::ThreeColor}});
    f.field("texture1", &D::texture1);
    f.field("texture2", &D::texture2);
    f.field("LargeScale", &D::LargeScale);
}

const Definition_Slime_Color_Type::Parameters&
Definition_Slime_Color_Type::ParametersForShape(Slime_Shape shape) const {
    switch (shape) {
    case Slime_Shape::Flat:
        return flat;
    case Slime_Shape::Mixer:
        return mixer;
    case Slime_Shape::MiniSlime:
        return miniSlime;
    case Slime_Shape::MiniJar:
        return miniJar;
    // Takes Ball and any shape added later, so a new shape uses the slime placement until it gets
    // its own case.
    default:
        return slime;
    }
}

float Definition_Slime_Color_Type::GetLerp(const Parameters& parameters, const glm::vec3& p, float h) {
    // A rising ramp lowers the weight. With Offset 0.25, Direction (0, 0.5, 0) and p.y = 1 the
    // ramp is 0.75 and the weight 0.25; a press h of 0.5 with Hole 0.25 adds 0.125 and brings the
    // weight down to 0.125.
    return 1.0f - clamp01(parameters.Offset + glm::dot(parameters.Direction, p) + parameters.Hole * h);
}

std::array<float, 3> Definition_Slime_Color_Type::ColorAmounts(Slime_Shape shape) const {
    std::array<float, 3> amounts{1.0f, 1.0f, 1.0f};
    if (shape != Slime_Shape::Ball && shape != Slime_Shape::Mixer)
        return amounts;
    // A dynamic_cast of null gives null, so a missing global, missing Steps and a Steps object
    // that does not derive from Slime_Color_Amounts all end in the same fallback of full amounts.
    const auto* source = global ? dynamic_cast<const Slime_Color_Amounts*>(global->Steps) : nullptr;
    if (!source)
        return amounts;
    for (int i = 0; i < 3; ++i)
        amounts[i] = clamp01(source->ColorAmount(i));
    return amounts;
}

void Definition_Slime_Color_Type::UpdateMaterialTextures(engine::Material& material,
                                                         const Slime_Color_Values& colorValues,
                                                         Slime_Shape shape,
                                                         const engine::Color& color) const {
    const std::array<float, 3> a = ColorAmounts(shape);
    const Slime_Color_Value c1(colorValues.ColorValue1, a[0]);
    const Slime_Color_Value c2(colorValues.ColorValue2, a[1]);
    // The repeated second colour must also use the second amount. With amounts 1, 0.5 and 1,
    // fading it by a[2] would show the third slot at full strength while the second is still half
    // white.
    const Slime_Color_Value c3 = type == ColorType::TwoColor
                                     ? Slime_Color_Value(colorValues.ColorValue2, a[1])
                                     : Slime_Color_Value(colorValues.ColorValue3, a[2]);

    const TextureIds& id = ids();
    engine::MaterialProperties& props = material.properties();
    props.set_texture(id.Texture1, Texture1(shape));
    props.set_texture(id.Texture2, Texture2(shape));
    if (shape == Slime_Shape::Flat && UseLargeScale) {
        // With the usual uv * scale + offset, L = 0.6 puts the first texture at offset 0.2, so it
        // spans 0.2 to 0.8 and stays centred on 0.5 for any L. The second has the same vertical
        // span but an x offset of -0.8, so it runs from -0.8 to -0.2, exactly one tile to the
        // left.
        const float L = LargeScale;
        props.set_texture_offset(id.Texture1, glm::vec2(0.5f - 0.5f * L, 0.5f - 0.5f * L));
        props.set_texture_offset(id.Texture2, glm::vec2(-0.5f * L - 0.5f, 0.5f - 0.5f * L));
        props.set_texture_scale(id.Texture1, glm::vec2(L, L));
        props.set_texture_scale(id.Texture2, glm::vec2(L, L));
    } else {
        // The neutral values are written out because the material keeps its properties between
        // calls; a stretch set earlier for the flat shape would otherwise remain.
        props.set_texture_offset(id.Texture1, glm::vec2(0.0f));
        props.set_texture_offset(id.Texture2, glm::vec2(0.0f));
        props.set_texture_scale(id.Texture1, glm::vec2(1.0f));
        props.set_texture_scale(id.Texture2, glm::vec2(1.0f));
    }
    if (IsColorBlending()) {
        props.set_color(id.Color1, c1.Color);
        props.set_color(id.Color2, c2.Color);
        props.set_color(id.Color3, c3.Color);
    } else {
        // Filling all three slots replaces any blend colours that an earlier call left in the
        // material.
        props.set_color(id.Color1, color);
        props.set_color(id.Color2, color);
        props.set_color(id.Color3, color);
    }
}

PLUMBIX_ASSET_CLASS(Definition_Slime_Color_Type, Definition)
