/*
 * Gives colour tests a database filled in code rather than from the authored files. ColorWorld
 * registers the globals and the fake steps and links them, then hands out colours and types; the
 * types point back at those same globals. Code that reaches the steps through the globals
 * therefore sees whatever a test writes into amounts. ExpectColor compares the resulting colours
 * channel by channel.
 */
#pragma once
// Colours, colour types and a fake of the making steps' poured amounts, in a database of their own.
#include "appearance/definition_material_color.h"
#include "appearance/definition_slime_color_type.h"
#include "appearance/slime_color_amounts.h"
#include "appearance/slime_color_values.h"
#include "core/global_properties.h"
#include "engine/assets/asset_database.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

// Stands in for the making steps: the poured amounts of the three colours.
class Test_Color_Steps : public engine::Asset, public Slime_Color_Amounts {
public:
    std::array<float, 3> amounts{1.0f, 1.0f, 1.0f};
    // The index counts from zero, so it must be 0, 1 or 2.
    float ColorAmount(int index) const override { return amounts[index]; }
};

struct ColorWorld {
    // Must stay the first member, because the references below are initialised from it in order of
    // declaration.
    engine::AssetDatabase db;
    Global_Properties& global = db.add<Global_Properties>("Global_Properties");
    Test_Color_Steps& steps = db.add<Test_Color_Steps>("Steps");

    ColorWorld() { global.Steps = &steps; }

    Definition_Material_Color& color(const std::string& name, engine::Color c, bool rainbow = false) {
        auto& d = db.add<Definition_Material_Color>(name);
        d.Name = name;
        d.Color = c;
        d.IsRainbow = rainbow;
        return d;
    }
    Definition_Slime_Color_Type& type(const std::string& name, Definition_Slime_Color_Type::ColorType t) {
        auto& d = db.add<Definition_Slime_Color_Type>(name);
        d.Name = name;
        d.type = t;
        d.global = &global;
        return d;
    }
};

inline void ExpectColor(const engine::Color& actual, const engine::Color& expected, const std::string& where,
                        float tolerance = 1e-6f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << where;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << where;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << where;
    EXPECT_NEAR(actual.a, expected.a, tolerance) << where;
}
