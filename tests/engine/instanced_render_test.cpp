// Instanced draws on the OpenGL backend offscreen: one instanced draw paints what a plain draw per
// instance paints, through a shader's instanced variant or, for a shader without one, instance by
// instance.
#include "render_test_support.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/render/shader_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <ostream>

namespace {

using engine::EglOffscreen;

// Draws the same four quads twice, first with one draw_mesh() per quad and then with a single
// draw_mesh_instanced(), reads both images back and compares them pixel by pixel. Camera, mesh,
// material and model matrices are shared, so a difference points to the way of drawing. The cases
// vary the OpenGL flavour, whether the shader has an instanced variant, and whether the strength
// comes per instance or from the material. The device is set globally in engine::Graphics and is
// taken out again after each case.
constexpr int kSize = 96;

// Tint × strength, shaded by the normal's turn away from the viewer (so the normal matrix shows).
constexpr const char* kVertex = R"(
out vec3 v_normal;
void main() {
    v_normal = plumbix_normal_matrix() * a_normal;
    plumbix_instance_out();
    gl_Position = u_view_proj * (plumbix_model() * vec4(a_position, 1.0));
}
)";
// With PLUMBIX_INSTANCED defined the two uniforms are not declared, and the same names in main()
// stand for per-instance values, so one body serves both variants.
constexpr const char* kFragment = R"(
#ifndef PLUMBIX_INSTANCED
uniform vec4 _Color;
uniform float _Strength;
#endif
in vec3 v_normal;
layout(location = 0) out vec4 o_color;
void main() {
    float facing = abs(normalize(v_normal).z);
    o_color = vec4(_Color.rgb * _Strength * facing, 1.0);
}
)";

// The static local registers the shader on the first call only; later cases in the same run get
// the same pointer.
const engine::Shader* tint_shader() {
    static const engine::Shader* shader = [] {
        engine::Shader s = engine::ShaderRegistry::unlit("Test/InstancedTint", kVertex, kFragment);
        // Instancing and the per-instance properties, each with its number of components, must be
        // set before the shader is moved into the registry.
        s.instancing = true;
        s.instance_properties = {{"_Color", 4}, {"_Strength", 1}};
        return engine::ShaderRegistry::add(std::move(s));
    }();
    return shader;
}

// A square of side 1 around the origin. Its normals point along -z, towards the camera at z = -10,
// and the two triangles share the diagonal from corner 0 to corner 2.
std::unique_ptr<engine::Mesh> quad() {
    auto m = std::make_unique<engine::Mesh>();
    std::vector<glm::vec3> p{{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    std::vector<glm::vec3> n(4, glm::vec3(0, 0, -1));
    std::vector<std::uint32_t> t{0, 1, 2, 0, 2, 3};
    m->set_positions(p);
    m->set_normals(n);
    m->set_triangles(t);
    return m;
}

struct Case {
    const char* name;
    EglOffscreen::Api api;
    bool instancing;     // the shader has an instanced variant
    bool strengthGiven;  // _Strength per instance, or the material's
    // GoogleTest finds this by its name and prints the case's name in place of the raw bytes of
    // the struct.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

struct InstancedRender : ::testing::TestWithParam<Case> {
    // Runs even when an assertion ends the test early. The device belongs to the offscreen context
    // in the test body, which is gone by now, so Graphics must not keep pointing at it.
    void TearDown() override {
        engine::Graphics::set_device(nullptr);
        engine::Graphics::reset();
    }
};

TEST_P(InstancedRender, OneInstancedDrawPaintsWhatADrawPerInstancePaints) {
    const Case c = GetParam();
    PLUMBIX_REQUIRE_OFFSCREEN(off, kSize, kSize, c.api);
    engine::Graphics::set_device(&off->device());
    engine::Scene scene;
    auto& cam = scene.create_object("Camera");
    cam.transform().local_position = glm::vec3(0, 0, -10);
    cam.add_component<engine::Camera>().orthographic_size = 5.0f;
    auto mesh = quad();
    engine::Material material(c.instancing ? tint_shader() : engine::ShaderRegistry::find("Plumbix/Unlit"));
    // Shows only where no strength is given per instance; otherwise the property block or the
    // instance values take its place.
    material.set_float("_Strength", 0.5f);

    // Four quads in the corners, turned and stretched differently.
    const int color = engine::ShaderProperty::id("_Color"), strength = engine::ShaderProperty::id("_Strength");
    const glm::vec4 tints[4] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    std::vector<glm::mat4> models;
    std::vector<glm::vec4> values;
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks left or right and i / 2 bottom or top, so quad 3, the yellow one, lands at
        // (2.5, 2.5).
        const glm::vec3 at((i % 2 ? 2.5f : -2.5f), (i / 2 ? 2.5f : -2.5f), 0.0f);
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
        m = glm::rotate(m, glm::radians(20.0f * static_cast<float>(i)), glm::vec3(0, 1, 0));
        // Scaling is multiplied in last and so acts first, before the turn and the shift. Heights
        // run 2, 2.5, 3, 3.5 and turns 0, 20, 40, 60 degrees.
        m = glm::scale(m, glm::vec3(3.0f, 2.0f + 0.5f * static_cast<float>(i), 1.0f));
        models.push_back(m);
        values.push_back(tints[i]);
        // Each instance takes two vectors in a row: the colour at 2 * i and the strength in x at 2
        // * i + 1, here 0.25, 0.5, 0.75 and 1.
        values.push_back(glm::vec4(0.25f + 0.25f * static_cast<float>(i), 0, 0, 0));
    }
    std::vector<std::uint8_t> perInstance, instanced;
    engine::MaterialPropertyBlock block;
    for (int i = 0; i < 4; ++i) {
        // The block is reused, so it is emptied before each quad's values go in.
        block.clear();
        block.set_vector(color, values[2 * i]);
        if (c.strengthGiven) block.set_float(strength, values[2 * i + 1].x);
        engine::Graphics::draw_mesh(*mesh, models[i], material, 0, nullptr, 0, &block);
    }
    engine::Graphics::render(scene);
    ASSERT_TRUE(engine::Graphics::read_screen(perInstance));

    const int properties[2] = {color, strength};
    // Only the colours, for the case without strengths: the number of vectors has to be instances
    // times properties, 4 here and 8 with strengths.
    const std::vector<glm::vec4> colours{values[0], values[2], values[4], values[6]};
    engine::Graphics::draw_mesh_instanced(*mesh, models, material, 0, nullptr, 0, nullptr,
                                          std::span(properties).first(c.strengthGiven ? 2 : 1),
                                          c.strengthGiven ? values : colours);
    engine::Graphics::render(scene);
    ASSERT_TRUE(engine::Graphics::read_screen(instanced));
    ASSERT_TRUE(off->device().errors().empty()) << off->device().errors().front();

    int lit = 0, largest = 0;
    for (std::size_t p = 0; p < static_cast<std::size_t>(kSize) * kSize; ++p) {
        // Counts a pixel as lit when its three channels add up to more than 30, which leaves out a
        // dark background.
        lit += perInstance[p * 4] + perInstance[p * 4 + 1] + perInstance[p * 4 + 2] > 30;
        largest = std::max(largest, render_test::pixel_difference(perInstance, instanced, p));
    }
    // Two black images would also agree, so this makes sure something was drawn. Narrowed by their
    // turns, the quads cover about 25 of the view's 100 square units, a little above the fifth
    // asked for.
    EXPECT_GT(lit, kSize * kSize / 5); // the four quads are there
    // One badly wrong pixel is enough to fail; a difference of 2 leaves room for rounding.
    EXPECT_LE(largest, 2);
    // Each quad in its own colour: the centre of the yellow one (top right).
    const std::size_t centre = (static_cast<std::size_t>(kSize) * 3 / 4 * kSize + kSize * 3 / 4) * 4;
    // Row 72 and column 72 of 96, the middle of quad 3. At 60 degrees facing is 0.5, so even with
    // the material's strength of 0.5 red and green come out at a quarter of full.
    EXPECT_GT(instanced[centre], 30);
    EXPECT_GT(instanced[centre + 1], 30);
    EXPECT_LT(instanced[centre + 2], 10);
}

// The last case uses a shader without an instanced variant and so covers drawing instance by
// instance. The case names become part of the test names, so they may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstancedRender,
    ::testing::Values(Case{"DesktopGl", EglOffscreen::Api::DesktopGl, true, true},
                      Case{"GlEs", EglOffscreen::Api::GlEs, true, true},
                      Case{"DesktopGl_MaterialStrength", EglOffscreen::Api::DesktopGl, true, false},
                      Case{"GlEs_NoInstancedVariant", EglOffscreen::Api::GlEs, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
