/*
 * Checks the mask textures that a pattern asset generates from its fields: that they are
 * repeatable, grey, tileable and, for one simple case, exact. Texture() makes the pixels on the
 * first call and keeps them until Regenerate(), so a test has to set its fields before it first
 * asks for the texture. Sample() evaluates the pattern at a point without going through the
 * pixels. The last test loads an asset with bad values and checks both the reports and the
 * replacements.
 */
#include "appearance/slime_pattern_texture.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Pattern = Slime_Pattern_Texture::PatternType;

struct PatternTextures : ::testing::Test {
    engine::AssetDatabase db;
    // Fields changed on the returned asset still count, as long as that happens before the first
    // Texture() call.
    Slime_Pattern_Texture& make(const std::string& name, Pattern pattern, int size = 32, int seed = 0) {
        auto& p = db.add<Slime_Pattern_Texture>(name);
        p.Pattern = pattern;
        p.Size = size;
        p.Frequency = 3.0f;
        p.Angle = 30.0f;
        p.Turbulence = 0.8f;
        p.Seed = seed;
        return p;
    }
    // Returns a copy, so pixels taken before Regenerate() can still be compared with those made
    // after it.
    static std::vector<std::uint8_t> Pixels(const Slime_Pattern_Texture& p) {
        auto px = p.Texture()->pixels();
        return {px.begin(), px.end()};
    }
};

TEST_F(PatternTextures, SameFieldsGiveTheSamePixelsAndTheSeedChangesThem) {
    for (Pattern pattern : {Pattern::Stripes, Pattern::Swirl, Pattern::Marble, Pattern::Dots}) {
        const int k = static_cast<int>(pattern);
        auto& a = make("A" + std::to_string(k), pattern);
        auto& b = make("B" + std::to_string(k), pattern);
        // The two assets differ only in name, so equal pixels show that the name plays no part in
        // the pattern.
        EXPECT_EQ(Pixels(a), Pixels(b)) << k;
        EXPECT_EQ(a.Texture(), a.Texture()) << "made once";
        const std::uint64_t version = a.Texture()->version();
        EXPECT_GT(version, 1u) << "applied, so that it reaches the GPU";

        // Grey masks, opaque, with both ends of the range present.
        std::vector<std::uint8_t> px = Pixels(a);
        std::uint8_t lo = 255, hi = 0;
        for (std::size_t i = 0; i < px.size(); i += 4) {
            ASSERT_EQ(px[i], px[i + 1]);
            ASSERT_EQ(px[i], px[i + 2]);
            ASSERT_EQ(px[i + 3], 255);
            lo = std::min(lo, px[i]);
            hi = std::max(hi, px[i]);
        }
        // The limits lie 40 from either end and not at 0 and 255, since a 32 by 32 grid need not
        // hit the exact peaks of a smooth pattern.
        EXPECT_LT(lo, 40) << k;
        EXPECT_GT(hi, 215) << k;
    }
    // Only these two patterns are required to change with the seed.
    for (Pattern pattern : {Pattern::Marble, Pattern::Dots}) {
        const int k = static_cast<int>(pattern);
        EXPECT_NE(Pixels(make("S1" + std::to_string(k), pattern, 32, 1)),
                  Pixels(make("S2" + std::to_string(k), pattern, 32, 2)))
            << k;
    }
    auto& p = make("Changed", Pattern::Stripes);
    std::vector<std::uint8_t> before = Pixels(p);
    p.Frequency = 5.0f;
    EXPECT_EQ(Pixels(p), before) << "kept until regenerated";
    p.Regenerate();
    EXPECT_NE(Pixels(p), before);
}

TEST_F(PatternTextures, HardStripesByHand) {
    // One stripe across u: sin(2π u) > 0 on the left half is white, the right half black.
    auto& p = make("Hard", Pattern::Stripes, 8);
    // Replaces the 3 waves at 30 degrees set by make; Texture() has not been called yet, so no
    // regeneration is needed.
    p.Frequency = 1.0f;
    p.Angle = 0.0f;
    p.Softness = 0.0f;
    const engine::Texture2D& t = *p.Texture();
    // Taken at texel centres, x = 3 lies at u = 3.5 / 8 = 0.4375, where the sine is positive, and
    // x = 4 at 0.5625, where it is negative.
    const int expected[8] = {255, 255, 255, 255, 0, 0, 0, 0};
    // At angle 0 the rows are all alike, so the first and the last, 0 and 7, stand for the rest.
    for (int y = 0; y < 8; y += 7)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(t.pixels()[(y * 8 + x) * 4], expected[x]) << x << "," << y;
}

TEST_F(PatternTextures, RepeatingPatternsTileAcrossTheEdges) {
    for (Pattern pattern : {Pattern::Stripes, Pattern::Marble, Pattern::Dots}) {
        auto& p = make("Tile" + std::to_string(static_cast<int>(pattern)), pattern);
        // Taken literally, 3 waves at 40 degrees make 3 * cos 40 = 2.30 waves across u and 3 * sin
        // 40 = 1.93 across v. Stripes meet at the edges only with whole counts, so the angle
        // cannot be used unadjusted.
        p.Angle = 40.0f;
        for (float s : {0.1f, 0.37f, 0.8f}) {
            EXPECT_NEAR(p.Sample(0.0f, s), p.Sample(1.0f, s), 1e-3f)
                << static_cast<int>(pattern) << " u " << s;
            EXPECT_NEAR(p.Sample(s, 0.0f), p.Sample(s, 1.0f), 1e-3f)
                << static_cast<int>(pattern) << " v " << s;
        }
    }
}

TEST_F(PatternTextures, BrokenFieldsAreReportedAndReplaced) {
    engine::LogCapture log;
    int errors = db.load_texts({{"patterns.json", R"([
        {"class": "Slime_Pattern_Texture", "name": "Bad", "Pattern": 9, "Size": 2, "Frequency": -1, "Softness": 3}
    ])"}});
    EXPECT_EQ(errors, 0); // the fields read; their values are what is wrong
    // Texture() has not been called yet, so the fields are checked on loading. Comparing the whole
    // list also fixes the order of the reports and allows one for each bad field.
    EXPECT_EQ(log.errors(), (std::vector<std::string>{
                                "PATTERN TEXTURE FIELD OUT OF RANGE Bad: Pattern 9, using Stripes",
                                "PATTERN TEXTURE FIELD OUT OF RANGE Bad: Size 2, using 4",
                                "PATTERN TEXTURE FIELD OUT OF RANGE Bad: Frequency -1.000000, using 1",
                                "PATTERN TEXTURE FIELD OUT OF RANGE Bad: Softness 3.000000, using 1.000000",
                            }));
    auto* bad = db.get<Slime_Pattern_Texture>("Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->Texture()->width(), 4);
    // The replacements are stored in the asset's own fields, not just used while the pixels are
    // made.
    EXPECT_EQ(bad->Pattern, Pattern::Stripes);
    EXPECT_EQ(bad->Frequency, 1.0f);
}

} // namespace
