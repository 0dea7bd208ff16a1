/*
 * Generates the meshes and materials of the list cells and wires them into prefabs. Blob and
 * RoundedCylinder each describe a half outline from top to bottom, and revolve turns it into a
 * closed surface of rotation. The constructor makes meshes and materials first, then the prefabs,
 * whose lambdas read those members through a captured this. The object must therefore stay at its
 * address, with its members alive, for as long as a prefab can build a cell.
 */
#include "ui/slimecell_templates.h"

#include "appearance/slime_shaders.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_settings.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/widgets/ui_label.h"
#include "sim/slime_decorations_mini.h"
#include "sim/slime_vertex.h"
#include "ui/slimecell_slime_jar.h"
#include "ui/slimecell_slime_slime.h"
#include "ui/slimecell_swatches.h"
#include "ui/superscrollview_cell_materialcolorgroup.h"

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

namespace {

struct ProfilePoint {
    glm::vec2 p; // (radius, height)
    glm::vec2 n; // outward normal in the same plane
};

// Revolves the profile about y; the seam is duplicated so that u runs from 0 to 1.
std::unique_ptr<engine::Mesh> revolve(const std::vector<ProfilePoint>& profile, int segments) {
    // Each profile row gives segments + 1 vertices. The list slime, with 24 rings and 40 segments,
    // has 25 * 41 = 1025 vertices and 24 * 40 * 2 = 1920 triangles.
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uv;
    std::vector<engine::Color> colors;
    std::vector<std::uint32_t> triangles;
    const int rows = static_cast<int>(profile.size());
    for (int i = 0; i < rows; ++i)
        for (int s = 0; s <= segments; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(a), sn = std::sin(a);
            const ProfilePoint& pp = profile[static_cast<std::size_t>(i)];
            positions.emplace_back(pp.p.x * c, pp.p.y, pp.p.x * sn);
            normals.push_back(glm::normalize(glm::vec3(pp.n.x * c, pp.n.y, pp.n.x * sn)));
            // v runs from 0 on the first row to 1 on the last, so a profile needs at least two
            // points or this divides by zero.
            uv.emplace_back(static_cast<float>(s) / static_cast<float>(segments),
                            static_cast<float>(i) / static_cast<float>(rows - 1));
            colors.push_back(engine::Color::white());
        }
    // The row stride is segments + 1 because of the doubled seam: with 40 segments, at(2, 3) is 2
    // * 41 + 3 = 85.
    const auto at = [segments](int i, int s) { return static_cast<std::uint32_t>(i * (segments + 1) + s); };
    for (int i = 0; i + 1 < rows; ++i)
        for (int s = 0; s < segments; ++s) {
            // The winding relies on the profile running from top to bottom: the cross product of
            // each triangle's edges then points outward, like the normals. A profile listed
            // upwards would turn the faces inside out. Where a row shrinks to a point on the axis,
            // one triangle of each pair has no area.
            triangles.insert(triangles.end(), {at(i, s), at(i, s + 1), at(i + 1, s)});
            triangles.insert(triangles.end(), {at(i, s + 1), at(i + 1, s + 1), at(i + 1, s)});
        }
    auto mesh = std::make_unique<engine::Mesh>();
    mesh->set_positions(positions);
    mesh->set_normals(normals);
    mesh->set_uv(uv);
    mesh->set_colors(colors);
    mesh->set_triangles(triangles);
    return mesh;
}

// The caller owns the result. With the default transparency of zero, neither transparency value is
// written and the shader's own settings stand.
std::unique_ptr<engine::Material> material(const char* name, const char* shader, engine::Color color,
                                           float gloss, float transparency = 0.0f) {
    auto m = std::make_unique<engine::Material>(engine::ShaderRegistry::find(shader));
    m->name = name;
    m->set_color("_Color", color);
    m->set_float("_Gloss", gloss);
    if (transparency > 0.0f) { // the clear surface scales its transparency by the poured activator: all of it
        m->set_float("_Transparency", transparency);
        m->set_float("_ActivatorTransparency", 1.0f);
    }
    return m;
}

// Gives the cell the size of whatever parent it is placed under. It adds the RectTransform, so it
// is called once for each root.
engine::RectTransform& full_rect(engine::SceneObject& o) {
    auto& r = o.add_component<engine::RectTransform>();
    r.set_anchors({0.0f, 0.0f}, {1.0f, 1.0f});
    r.set_size_delta(glm::vec2(0.0f));
    return r;
}

// Mesh and material are passed on as shared raw pointers, so their owner must outlive the object
// made here. The returned renderer is also the caller's way to the new object, through
// scene_object().
engine::MeshRenderer& body(engine::SceneObject& parent, const char* name, engine::Mesh* mesh,
                           engine::Material* m, glm::vec3 position = glm::vec3(0.0f)) {
    auto& o = parent.scene().create_object(name, &parent);
    o.transform().local_position = position;
    o.add_component<engine::MeshFilter>().set_shared_mesh(mesh);
    auto& r = o.add_component<engine::MeshRenderer>();
    r.set_shared_material(m);
    return r;
}

// The 3D part of a cell: centred in the cell, one unit a canvas unit, tipped towards the viewer.
engine::SceneObject& stage(engine::SceneObject& root, float tilt) {
    auto& o = root.scene().create_object("Stage", &root);
    o.transform().set_local_euler_angles({tilt, 0.0f, 0.0f});
    return o;
}

} // namespace

std::unique_ptr<engine::Mesh> SlimeCell_Templates::Blob(float radius, float height, int rings, int segments) {
    // An ellipse, full height on top and a third of it underneath, so it sits like a drop.
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        // t goes from 0 at the top pole to pi at the bottom pole.
        const float t = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        // The height changes at the rim, where cos(t) is zero, so the two halves meet without a
        // step. For the list slime the height is 118 * 0.62 = 73.2 above the rim and 73.2 * 0.35 =
        // 25.6 below it.
        const float h = t < glm::half_pi<float>() ? height : height * 0.35f;
        const float r = radius * std::sin(t);
        const float y = h * std::cos(t);
        // On a flattened shape the normal is not the direction from the centre. It is the
        // ellipse's gradient, (x / radius², y / h²), which becomes (sin t / radius, cos t / h) at
        // this point. Neither radius nor height may be zero.
        profile.push_back({{r, y}, glm::normalize(glm::vec2(std::sin(t) / radius, std::cos(t) / h))});
    }
    return revolve(profile, segments);
}

std::unique_ptr<engine::Mesh> SlimeCell_Templates::RoundedCylinder(float radius, float height, float edge,
                                                                   int segments, bool capped) {
    std::vector<ProfilePoint> profile;
    // The edge must not exceed the radius or half the height, or the arcs would cross the axis or
    // each other. The lid, for example, has radius 92.04, edge 11.8 and height 35.4, so inner is
    // 80.24 and top is 17.7.
    const float top = height * 0.5f, inner = radius - edge;
    if (capped)
        profile.push_back({{0.0f, top}, {0.0f, 1.0f}});
    constexpr int kArc = 6;
    for (int k = 0; k <= kArc; ++k) { // top edge, from the cap down to the side
        // Seven points, 15 degrees apart. The first lies at (inner, top) facing straight up like
        // the cap's centre, so the cap shades flat; the last lies at the full radius facing
        // straight out.
        const float a = glm::half_pi<float>() * static_cast<float>(k) / kArc;
        profile.push_back(
            {{inner + edge * std::sin(a), top - edge + edge * std::cos(a)}, {std::sin(a), std::cos(a)}});
    }
    // The first point here and the last of the top arc have the same radius and normal, so the
    // faces that revolve puts between them form the straight side. On the lid that side runs from
    // y = 5.9 down to -5.9.
    for (int k = 0; k <= kArc; ++k) { // bottom edge, from the side to the base
        const float a = glm::half_pi<float>() * static_cast<float>(k) / kArc;
        profile.push_back(
            {{inner + edge * std::cos(a), -top + edge - edge * std::sin(a)}, {std::cos(a), -std::sin(a)}});
    }
    // Without caps the outline starts and ends at the inner radius, which leaves both ends open,
    // as the label band needs to go round the jar.
    if (capped)
        profile.push_back({{0.0f, -top}, {0.0f, -1.0f}});
    return revolve(profile, segments);
}

SlimeCell_Templates::SlimeCell_Templates(Global_Properties* global, engine::FontLibrary* fonts) {
    // A compile-time constant, so the prefab lambdas below can use R without capturing it.
    constexpr float R = kSlimeRadius;
    slimeMesh = Blob(R, R * 0.62f, 24, 40);
    jarSlimeMesh = Blob(R * 0.6f, R * 0.45f, 16, 32);
    glassMesh = RoundedCylinder(R * 0.74f, R * 1.25f, R * 0.22f, 40, true);
    lidMesh = RoundedCylinder(R * 0.78f, R * 0.3f, R * 0.1f, 40, true);
    // The band is slightly wider than the glass, 0.755 * 118 = 89.1 against 87.3, so it lies
    // outside the jar wall and does not share a surface with it.
    labelMesh = RoundedCylinder(R * 0.755f, R * 0.42f, R * 0.04f, 40, false);
    swatchMesh = Blob(R * 0.7f, R * 0.7f, 20, 32);

    slimeMaterial =
        material("SlimeCell_Slime", Slime_Shaders::kSurface, engine::Color(1.0f, 0.62f, 0.8f, 0.0f), 0.8f);
    // The surface shaders read the rainbow weight from the colour's alpha: none here.
    glassMaterial = material("SlimeCell_Glass", Slime_Shaders::kClear,
                             engine::Color(0.86f, 0.95f, 1.0f, 0.0f), 1.0f, 0.78f);
    lidMaterial = material("SlimeCell_Lid", "Plumbix/Lit", engine::Color(0.72f, 0.56f, 0.98f, 1.0f), 0.6f);
    // Paper: matte and softly self-lit, so that the band stays bright where it faces down the tilt.
    labelMaterial =
        material("SlimeCell_Label", Slime_Shaders::kSurface, engine::Color(1.0f, 0.97f, 0.93f, 0.0f), 0.2f);
    labelMaterial->set_float("_Matte", 1.0f);
    labelMaterial->set_float("_Glow", 0.9f);
    labelMaterial->set_float("_ColorIntensity", 1.0f);
    swatchMaterial =
        material("SlimeCell_Swatch", Slime_Shaders::kSurface, engine::Color(1.0f, 1.0f, 1.0f, 0.0f), 0.7f);
    decorationBaseMaterial =
        material("SlimeCell_DecorationBase", "Plumbix/Lit", engine::Color(0.98f, 0.84f, 0.92f, 1.0f), 0.7f);

    slime = engine::Prefab("SlimeCell_Slime", [this, global](engine::SceneObject& root) {
        full_rect(root);
        engine::SceneObject& s = stage(root, 22.0f);
        engine::MeshRenderer& r =
            body(s, "Slime", slimeMesh.get(), slimeMaterial.get(), {0.0f, -R * 0.25f, 0.0f});
        auto& vertex = r.scene_object().add_component<Slime_Vertex>();
        // The cell goes on the root, while the filter, renderer and vertex step sit on the tilted
        // body; these pointers are what connects them.
        auto& cell = root.add_component<SlimeCell_Slime_Slime>();
        cell.global = global;
        cell.meshFilter = r.scene_object().get_component<engine::MeshFilter>();
        cell.meshRenderer = &r;
        cell.slimeVertex = &vertex;
        // The decorations get the same offset as the body, and a box of twice the blob's radius
        // and upper height: 236 by 146.3 by 236. Changing the blob or its position means changing
        // these numbers too.
        cell.miniDecorations = &Slime_Decorations_Mini::Create(s, global, {0.0f, -R * 0.25f, 0.0f},
                                                               {2.0f * R, 1.24f * R, 2.0f * R}, 2.0f * R);
    });

    jar = engine::Prefab("SlimeCell_Jar", [this, global, fonts](engine::SceneObject& root) {
        full_rect(root);
        engine::SceneObject& s = stage(root, 14.0f);
        // The jar's parts are all placed from this floor height. The slime reaches up to base +
        // 0.65R, just under the label band, which covers 0.71R to 1.13R.
        const float base = -R * 0.62f;
        engine::MeshRenderer& inside =
            body(s, "Slime", jarSlimeMesh.get(), slimeMaterial.get(), {0.0f, base + R * 0.2f, 0.0f});
        engine::MeshRenderer& band =
            body(s, "Label", labelMesh.get(), labelMaterial.get(), {0.0f, base + R * 0.92f, 0.0f});
        // Half the glass height of 1.25R is 0.625R, so the glass stands exactly on base and ends
        // at base + 1.25R.
        body(s, "Glass", glassMesh.get(), glassMaterial.get(), {0.0f, base + R * 0.625f, 0.0f});
        // The lid covers base + 1.19R to base + 1.49R, so it overlaps the top of the glass by
        // 0.06R and no gap shows between them.
        body(s, "Lid", lidMesh.get(), lidMaterial.get(), {0.0f, base + R * 1.34f, 0.0f});
        auto& cell = root.add_component<SlimeCell_Slime_Jar>();
        cell.global = global;
        cell.slimeFilter = inside.scene_object().get_component<engine::MeshFilter>();
        cell.slimeRenderer = &inside;
        cell.miniDecorations =
            &Slime_Decorations_Mini::Create(s, global, {0.0f, base + R * 0.2f, 0.0f}, glm::vec3(R), 2.0f * R);
        // The name on the front of the label band, tipped with the jar.
        auto& text = root.scene().create_object("Name", &band.scene_object());
        auto& rect = text.add_component<engine::RectTransform>();
        rect.set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // The text box stays within the band, which is 0.42R high and 1.51R across.
        rect.set_size_delta({R * 1.4f, R * 0.36f});
        // The band's radius is 0.755R, so this leaves 0.015R, about 1.8 units, between the text
        // and the band; any less depth would sink the name into it.
        text.transform().local_position.z = -R * 0.77f; // just before the band's front
        auto& label = text.add_component<engine::UILabel>();
        label.set_fonts(fonts);
        label.label().set_font_size(R * 0.2f);
        label.label().set_alignment(engine::TextAlign::Center | engine::TextAlign::Middle);
        label.raycast_target = false;
        cell.labels.push_back(&label);
    });

    // Generic over the cell type; it needs only a meshRenderer member. The cell must already
    // exist, since its renderer is filled in here.
    const auto swatchCell = [this](engine::SceneObject& root, auto& cell) {
        full_rect(root);
        engine::SceneObject& s = stage(root, 28.0f);
        cell.meshRenderer =
            &body(s, "Swatch", swatchMesh.get(), swatchMaterial.get(), {0.0f, -R * 0.2f, 0.0f});
    };
    // The helper is captured by value because it is a local of this constructor; a reference to it
    // would dangle once the constructor returns.
    swatch = engine::Prefab("SlimeCell_Material", [swatchCell](engine::SceneObject& root) {
        auto& cell = root.add_component<SlimeCell_Material>();
        swatchCell(root, cell);
    });

    // The decorations on a plain small slime.
    decorations = engine::Prefab("SlimeCell_Decorations", [this, global](engine::SceneObject& root) {
        full_rect(root);
        engine::SceneObject& s = stage(root, 22.0f);
        // Both the plain body and the cluster are set, so SlimeCell_Decorations sends its items to
        // the cluster and the body keeps its base material. The offset and box match those of the
        // slime prefab, as both use slimeMesh.
        auto& cell = root.add_component<SlimeCell_Decorations>();
        cell.meshRenderer =
            &body(s, "Slime", slimeMesh.get(), decorationBaseMaterial.get(), {0.0f, -R * 0.25f, 0.0f});
        cell.miniDecorations = &Slime_Decorations_Mini::Create(s, global, {0.0f, -R * 0.25f, 0.0f},
                                                               {2.0f * R, 1.24f * R, 2.0f * R}, 2.0f * R);
    });

    // A decoration type or group on its own: a cluster of it floating in the cell.
    decorationGroup =
        engine::Prefab("SuperScrollView_Cell_MaterialColorGroup", [global](engine::SceneObject& root) {
            full_rect(root);
            engine::SceneObject& s = stage(root, 22.0f);
            // There is no body here, so the cluster is centred on the stage and gets an even box
            // of 1.6R, 188.8 units a side.
            root.add_component<SuperScrollView_Cell_MaterialColorGroup>().miniDecorations =
                &Slime_Decorations_Mini::Create(s, global, glm::vec3(0.0f), glm::vec3(1.6f * R), 2.0f * R);
        });

    background = engine::Prefab("SlimeCell_BG", [](engine::SceneObject& root) {
        full_rect(root);
        auto& cell = root.add_component<SlimeCell_BG>();
        cell.image = &root.add_component<engine::Image>();
        cell.image->raycast_target = false;
    });

    // The lambda holds the font library as a raw pointer, so the library must still be alive
    // whenever a cell is built.
    coins = engine::Prefab("SlimeCell_Coins", [fonts](engine::SceneObject& root) {
        full_rect(root);
        auto& cell = root.add_component<SlimeCell_Coins>();
        cell.text = &root.add_component<engine::UILabel>();
        cell.text->set_fonts(fonts);
        cell.text->label().set_font_size(48.0f);
        cell.text->label().set_alignment(engine::TextAlign::Center | engine::TextAlign::Middle);
        cell.text->raycast_target = false;
    });
}
