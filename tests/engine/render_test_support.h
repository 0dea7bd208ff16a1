#pragma once
// Helpers shared by the render tests: an offscreen context or a loud failure in CI, a flat grid
// sheet, and pixel comparisons.
#include "engine/render/egl_offscreen.h"
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Creates `var` (std::unique_ptr<EglOffscreen>); without EGL the test fails in CI and is skipped
// elsewhere.
#define PLUMBIX_REQUIRE_OFFSCREEN(var, w, h, api)                                                 \
    std::string var##_error;                                                                      \
    auto var = engine::EglOffscreen::create(w, h, api, var##_error);                              \
    if (!var) {                                                                                   \
        if (std::getenv("CI")) FAIL() << "offscreen rendering unavailable in CI: " << var##_error; \
        GTEST_SKIP() << "offscreen rendering unavailable: " << var##_error;                       \
    }

namespace render_test {

// A sheet in the plane z = 0 centred on the origin, nx × ny cells, wound to face a camera on -z.
inline std::unique_ptr<engine::Mesh> grid_sheet(float width, float height, int nx, int ny) {
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->name = "Test Sheet";
    std::vector<glm::vec3> p;
    std::vector<glm::vec2> uv;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) {
            float u = float(i) / nx, v = float(j) / ny;
            p.emplace_back((u - 0.5f) * width, (v - 0.5f) * height, 0.0f);
            uv.emplace_back(u, v);
        }
    std::vector<std::uint32_t> t;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            std::uint32_t a = j * (nx + 1) + i;
            std::uint32_t row = nx + 1;
            t.insert(t.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    mesh->set_positions(p);
    mesh->set_uv(uv);
    mesh->set_triangles(t);
    mesh->recalculate_normals();
    return mesh;
}

// Largest channel difference of a pixel between two RGBA8 images of the same size.
inline int pixel_difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                            std::size_t pixel) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[pixel * 4 + c]) - int(b[pixel * 4 + c])));
    return d;
}

} // namespace render_test
