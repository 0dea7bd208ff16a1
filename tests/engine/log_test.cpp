/*
 * Checks that a log capture keeps infos and errors apart and receives nothing logged while logging
 * is switched off.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureAndSwitchOff) {
    engine::LogCapture log;
    engine::Log::info("one");
    engine::Log::error("two");
    engine::Log::set_enabled(false);
    engine::Log::error("hidden");
    engine::Log::set_enabled(true);
    EXPECT_EQ(log.infos(), std::vector<std::string>{"one"});
    EXPECT_EQ(log.errors(), std::vector<std::string>{"two"});
}
