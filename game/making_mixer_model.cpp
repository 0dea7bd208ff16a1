/*
 * Describes a bowl or mixer as a list of placed pieces and later turns that list into scene
 * objects. The constructor generates the meshes, fills the list and measures its extent; Build can
 * then run many times, since it only reads them. The dome is kept apart from the list, so it
 * counts neither in the extent nor among the painted pieces. Build hands out plain pointers to
 * meshes that this object goes on owning.
 */
#include "making_mixer_model.h"

#include "appearance/slime_material_variation.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/making_meshes.h"
#include "making/definition_mixer.h"
#include "making/mixer_painter.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {
constexpr float Pi = 3.14159265358979f;
} // namespace

// One entry of the building plan. The mesh belongs to meshes_, position, euler and scale are
// relative to the parent, and bowlPaint picks which of the two painters gets the renderer. The
// role tells Build which field of Parts to fill.
struct Making_Mixer_Model::Piece {
    enum class Role { Bowl, Knob, GearMotor, GearShaft, Shaft, Other };
    const char* name;
    engine::Mesh* mesh;
    glm::vec3 position;
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
    bool bowlPaint = false;
    int parent = -1; // index of the piece it hangs from; the model itself when negative
    Role role = Role::Other;
};

Making_Mixer_Model::Making_Mixer_Model(const Definition_Mixer& definition) {
    using M = Making_Meshes;
    using Role = Piece::Role;
    // Stores the mesh and returns its address, which stays valid as meshes_ grows because only the
    // owning pointers move.
    const auto mesh = [this](std::unique_ptr<engine::Mesh> m) {
        meshes_.push_back(std::move(m));
        return meshes_.back().get();
    };
    // The bowl painted with the bowl's colour, and the dome of slime it holds.
    const auto bowl = [&](float r, float h, float wall, glm::vec3 position) {
        pieces_.push_back({"Bowl",
                           mesh(M::Lathe(M::BowlProfile(r, h, wall), 64)),
                           position,
                           {},
                           {1, 1, 1},
                           true,
                           -1,
                           Role::Bowl});
        dome_ = M::Lathe(M::DomeProfile(r, h, wall), 48);
        domeFloor_ = M::DomeFloor(wall);
    };
    // A part turned to face the viewer (the knob and the gears), painted with the bowl's colour.
    const auto facing = [&](const char* name, std::unique_ptr<engine::Mesh> m, glm::vec3 position,
                            Role role) {
        pieces_.push_back({name, mesh(std::move(m)), position, {90, 0, 0}, {1, 1, 1}, true, -1, role});
    };
    if (!definition.IsMixer) {
        bowl(1.9f, 1.3f, 0.12f, {0, 0, 0});
    } else {
        // A capacity of 4 or more enlarges most measures by 1.2, so the mixer's bowl goes from
        // radius 1.3 to 1.56. The knob and gears keep their size and only move.
        const float k = definition.Capacity >= 4 ? 1.2f : 1.0f;
        // Four segments make a square block, and the phase of Pi / 4 turns its sides parallel to
        // the x and z axes instead of its corners pointing along them.
        pieces_.push_back({"Base",
                           mesh(M::Lathe(M::Puck(1.7f * k, 0.35f, 0.15f), 4, Pi / 4)),
                           {0, 0.17f, 0},
                           {},
                           {1.0f, 1.0f, 0.8f}});
        pieces_.push_back(
            {"Column", mesh(M::Lathe(M::Puck(0.32f * k, 3.0f * k, 0.1f), 24)), {1.1f * k, 1.6f * k, -0.2f}});
        pieces_.push_back({"Head",
                           mesh(M::Lathe(M::Puck(0.7f * k, 0.8f * k, 0.3f), 32)),
                           {0.55f * k, 3.1f * k, -0.2f},
                           {},
                           {1.6f, 1.0f, 1.0f}});
        facing("Knob", M::Lathe(M::Puck(0.22f, 0.18f, 0.06f), 6), {1.1f * k, 0.45f, 0.62f * k}, Role::Knob);
        facing("Gear_Motor", M::Lathe(M::Puck(0.35f, 0.08f, 0.03f), 10), {1.1f * k, 3.1f * k, 0.5f},
               Role::GearMotor);
        facing("Gear_Shaft", M::Lathe(M::Puck(0.25f, 0.08f, 0.03f), 8), {0.55f * k, 3.1f * k, 0.5f},
               Role::GearShaft);
        // Taken before the push, so it is the index the shaft is about to get; the tool names it
        // as parent.
        const int shaft = static_cast<int>(pieces_.size());
        pieces_.push_back({"Shaft",
                           mesh(M::Lathe(M::Puck(0.07f, 1.6f * k, 0.03f), 12)),
                           {0.0f, 2.1f * k, -0.2f},
                           {},
                           {1, 1, 1},
                           false,
                           -1,
                           Role::Shaft});
        // Hangs from the shaft and so moves and turns with it. Its height is relative: 2.1 - 0.9
        // puts its centre at 1.2 for k = 1, and its lower end at 0.75, inside the bowl whose rim
        // is near 1.45.
        pieces_.push_back(
            {"Tool",
             mesh(M::Lathe({{0.0f, -0.45f}, {0.25f, -0.35f}, {0.38f, 0.0f}, {0.2f, 0.35f}, {0.05f, 0.45f}},
                           6)),
             {0.0f, -0.9f * k, 0.0f},
             {},
             {1, 1, 1},
             false,
             shaft});
        bowl(1.3f * k, 1.1f * k, 0.08f, {0, 0.35f, -0.2f});
    }
    // The extent: every piece's mesh bounds through its placement (and its parent's).
    std::vector<glm::mat4> placed;
    // The first corner replaces the zero starting values; otherwise the origin would be forced
    // into the extent.
    bool first = true;
    for (const Piece& p : pieces_) {
        glm::mat4 m = glm::translate(glm::mat4(1.0f), p.position) *
                      glm::mat4_cast(engine::Transform::euler_to_quat(p.euler)) *
                      glm::scale(glm::mat4(1.0f), p.scale);
        // Works in a single pass because a parent comes earlier in the list and its matrix already
        // includes its own placement.
        if (p.parent >= 0)
            m = placed[static_cast<std::size_t>(p.parent)] * m;
        placed.push_back(m);
        const glm::vec3 lo = p.mesh->bounds_min(), hi = p.mesh->bounds_max();
        // The three bits of c choose low or high on each axis: c = 5 is high x, low y, high z. All
        // eight corners are needed because a turned piece can reach its extreme at a different
        // one.
        for (int c = 0; c < 8; ++c) {
            const glm::vec3 corner((c & 1) ? hi.x : lo.x, (c & 2) ? hi.y : lo.y, (c & 4) ? hi.z : lo.z);
            const glm::vec3 at = glm::vec3(m * glm::vec4(corner, 1.0f));
            min_ = first ? at : glm::min(min_, at);
            max_ = first ? at : glm::max(max_, at);
            first = false;
        }
    }
}

// Defined here, where Piece and the mesh type are complete; the header only declares them, and the
// owning pointers need the full type to delete.
Making_Mixer_Model::~Making_Mixer_Model() = default;

Making_Mixer_Model::Parts Making_Mixer_Model::Build(engine::SceneObject& model,
                                                    const Slime_Material_Variation* material,
                                                    VariableDefinition_Viewer* bowlColors,
                                                    VariableDefinition_Viewer* mixerColors,
                                                    bool withSlime) const {
    engine::Scene& scene = model.scene();
    // The painters sit on child objects of their own under the model. They start without renderers
    // and receive them piece by piece in the loop below.
    const auto painter = [&](const char* name, VariableDefinition_Viewer* viewer) {
        auto& p = scene.create_object(name, &model).add_component<Mixer_Painter>();
        p.viewer = viewer;
        p.defaultMaterial = material;
        return &p;
    };
    Parts parts;
    parts.bowlPaint = painter("Paint_Bowl", bowlColors);
    parts.mixerPaint = painter("Paint_Mixer", mixerColors);
    const auto renderer = [&](engine::SceneObject& go, engine::Mesh* mesh) -> engine::MeshRenderer& {
        go.add_component<engine::MeshFilter>().set_shared_mesh(mesh);
        auto& r = go.add_component<engine::MeshRenderer>();
        // Without a material the renderer is still made and returned, just with none assigned.
        if (material && material->noRainbow)
            r.set_shared_material(material->noRainbow);
        return r;
    };
    // Grows in step with pieces_, so a parent's index finds its object. Skipping a piece in the
    // loop would shift the later indices.
    std::vector<engine::SceneObject*> made;
    for (const Piece& p : pieces_) {
        engine::SceneObject* parent = p.parent >= 0 ? made[static_cast<std::size_t>(p.parent)] : &model;
        auto& go = scene.create_object(p.name, parent);
        go.transform().local_position = p.position;
        go.transform().set_local_euler_angles(p.euler);
        go.transform().local_scale = p.scale;
        (p.bowlPaint ? parts.bowlPaint : parts.mixerPaint)->renderers.push_back(&renderer(go, p.mesh));
        made.push_back(&go);
        // Pieces with the role Other are built but not reported, and roles the list lacks leave
        // their field null, as the knob does on a plain bowl.
        switch (p.role) {
        case Piece::Role::Bowl:
            parts.bowl = &go;
            break;
        case Piece::Role::Knob:
            parts.knob = &go;
            break;
        case Piece::Role::GearMotor:
            parts.gearMotor = &go;
            break;
        case Piece::Role::GearShaft:
            parts.gearShaft = &go;
            break;
        case Piece::Role::Shaft:
            parts.shaft = &go;
            break;
        case Piece::Role::Other:
            break;
        }
    }
    // The dome is a child of the bowl, so it follows the bowl's placement and needs only the floor
    // height: 0.12 + 0.02 = 0.14 in the plain bowl. Its renderer goes to the caller and to neither
    // painter, so a repaint of the bowl leaves the slime alone.
    if (withSlime && parts.bowl && dome_) {
        auto& dome = scene.create_object("Slime_In_Bowl", parts.bowl);
        dome.transform().local_position = {0.0f, domeFloor_, 0.0f};
        parts.dome = &dome;
        parts.domeRenderer = &renderer(dome, dome_.get());
    }
    return parts;
}
