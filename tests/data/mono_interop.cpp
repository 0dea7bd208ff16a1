/*
 * Builds a shell command from two configured paths and runs such a command to its end, collecting
 * its output and wait status; an empty command means that interop cannot run.
 */
#include "tests/data/mono_interop.h"

#include <array>
#include <cstdio>
#include <filesystem>

namespace mono_interop {

std::string Command() {
    const std::string exe = PLUMBIX_SAVE_INTEROP_EXE;
    const std::string mono = PLUMBIX_MONO;
    if (exe.empty() || mono.empty() || !std::filesystem::exists(exe) || !std::filesystem::exists(mono))
        return {};
    return "'" + mono + "' '" + exe + "'";
}

Output Run(const std::string& command) {
    Output r;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    // A pipe that cannot open leaves status at -1.
    if (!pipe)
        return r;
    std::array<char, 4096> buf{};
    std::size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.out.append(buf.data(), n);
    r.status = ::pclose(pipe);
    return r;
}

} // namespace mono_interop
