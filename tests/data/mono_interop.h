#pragma once
// Running the C# interop program (tests/data/interop/SaveInterop.cs) under Mono.
#include <cstdlib>
#include <string>

namespace mono_interop {

struct Output {
    int status = -1;
    std::string out; // standard output and error together
};

// The shell command that starts the program, or empty when Mono or the program is missing.
std::string Command();
Output Run(const std::string& command);

inline constexpr const char* kMissing =
    "mono/mcs not available (install mono-mcs and mono-runtime); interop not tested";

} // namespace mono_interop

// Declares `command` for the interop program; without Mono the test fails in CI and is skipped elsewhere.
#define PLUMBIX_REQUIRE_MONO(command)                                                                        \
    const std::string command = mono_interop::Command();                                                     \
    if (command.empty()) {                                                                                   \
        if (std::getenv("CI"))                                                                               \
            FAIL() << mono_interop::kMissing;                                                                \
        GTEST_SKIP() << mono_interop::kMissing;                                                              \
    }
