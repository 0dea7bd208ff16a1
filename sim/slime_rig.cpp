/*
 * Assembles the slime's objects in a scene and links their components through plain pointers,
 * which the rig does not own. Build creates the root and its sheet child and, if asked, ends with
 * AddSlime, which hands on the vertex step and the deformer made before it. Build itself asks for
 * no mesh; CreateSheet does.
 */
#include "sim/slime_rig.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "sim/game_cameras.h"
#include "sim/shared.h"
#include "sim/slime.h"
#include "sim/slime_deformer.h"
#include "sim/slime_stage.h"
#include "sim/slime_vertex.h"

SlimeRig SlimeRig::Build(engine::Scene& scene, const SlimeStage& stage, const Options& options) {
    SlimeRig r;
    r.morpher = stage.morpher;
    r.root = &scene.create_object("Slime");
    r.sheet = &scene.create_object("SlimeObject", r.root);
    r.procedural = &r.sheet->add_component<Slime_ProceduralMesh>();
    r.procedural->MaxGridSize = options.maxGridSize;
    r.procedural->type = options.type;
    r.procedural->cameras = stage.cameras;
    r.procedural->CenterWorld = stage.centerWorld;
    // Present before CreateMesh, which then adds no second renderer.
    r.renderer = &r.sheet->add_component<engine::MeshRenderer>();
    if (options.material)
        r.renderer->set_shared_material(options.material);
    r.vertex = &r.root->add_component<Slime_Vertex>();
    r.vertex->shared = stage.shared;
    r.vertex->global = options.globals;
    r.deformer = &r.root->add_component<Slime_Deformer>();
    r.deformer->cameras = stage.cameras;
    r.deformer->global = options.globals;
    if (options.addSlime)
        r.AddSlime(options.global, options.shape, options.context);
    return r;
}

Slime& SlimeRig::AddSlime(Global_Properties* global, Slime_Shape shape, const Slime_Context* context,
                          Slime_DecorationsLink* decorations) {
    slime = &root->add_component<Slime>(global, shape, sheet, nullptr, context);
    slime->cameras = deformer ? deformer->cameras : nullptr;
    slime->Link({vertex, deformer, decorations, morpher});
    return *slime;
}

void SlimeRig::CreateSheet() {
    // The mesh comes first, since the deformer is created on the object that carries it.
    procedural->CreateMesh();
    deformer->CreateDeformer(*sheet);
    const Slime_ProceduralMesh::Border b = procedural->StretchBorder();
    // The argument order, left, right, top, bottom, differs from the order of the Border members.
    deformer->CalculateStretchTaper(b.Left, b.Right, b.Top, b.Bottom);
}
