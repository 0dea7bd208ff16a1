// The kernel play on every path this build and processor have, without a test framework, for
// cross-compiled runs (qemu-user): prints each path's hash; exits 1 unless all equal the pin.
#include "sim/kernel_play.h"
#include "sim/slime_vertex_kernel.h"

#include <cinttypes>
#include <cstdio>

int main() {
    int failed = 0, passed = 0;
    for (SlimeVertexKernel::Path path : SlimeVertexKernel::SupportedPaths()) {
        SlimeVertexKernel::SetPath(path);
        for (int batch : {64, 100}) {
            const std::uint64_t hash = kernel_play::Run(kernel_play::Inline, batch);
            const bool ok = hash == kernel_play::PinnedHash;
            std::printf("%-8s batch %3d: %016" PRIx64 " %s\n", SlimeVertexKernel::Name(path), batch, hash,
                        ok ? "ok" : "differs from the pinned hash");
            (ok ? passed : failed) += 1;
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
