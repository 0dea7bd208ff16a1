// The maintainer tool's JSON form reads and writes floats the same way whatever the C locale.
#include "data/nrbf/json_form.h"
#include "tests/data/save_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace nrbf;

TEST(NrbfJson, FloatsAreTheSameInACommaLocale) {
    const std::vector<float> singles{0.1f, 0.5f, 1.25f, -3.75e-5f, 16777216.0f, 1e-45f};
    std::vector<std::string> plain;
    for (float f : singles)
        plain.push_back(to_json(Value::single(f)).dump());

    save_test::CommaLocale german;
    if (!german.active())
        GTEST_SKIP() << german.why() << "; the parse is std::from_chars, which no locale affects";
    for (std::size_t i = 0; i < singles.size(); ++i) {
        const Json j = to_json(Value::single(singles[i]));
        EXPECT_EQ(j.dump(), plain[i]);
        EXPECT_EQ(from_json(j).as_single(), singles[i]) << plain[i];
        // A double given for a Single rounds to the nearest float, as in the C locale.
        EXPECT_EQ(from_json(Json{{"Single", static_cast<double>(singles[i])}}).as_single(), singles[i]);
    }
    EXPECT_EQ(from_json(Json::parse(R"({"Single": 0.3})")).as_single(), 0.3f);
    // Beyond the float range, as strtof has it: infinite, or zero with the sign kept.
    EXPECT_EQ(from_json(Json::parse(R"({"Single": -1e300})")).as_single(),
              -std::numeric_limits<float>::infinity());
    const float tiny = *from_json(Json::parse(R"({"Single": -1e-300})")).as_single();
    EXPECT_EQ(tiny, 0.0f);
    EXPECT_TRUE(std::signbit(tiny));
}

} // namespace
