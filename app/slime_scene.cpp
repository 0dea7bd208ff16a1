#include "slime_scene.h"

#include "engine/assets/asset_database.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/scene.h"
#include "input/my_input.h"
#include "sim/iphonex_centerworld.h"
#include "sim/mesh_holder.h"
#include "sim/shared.h"
#include "sim/slime_deformer.h"
#include "sim/slime_procedural_mesh.h"
#include "sim/slime_vertex.h"

namespace {

// After every other after-all-updates work: takes the frame's points and deforms the sheet.
class SlimePlayLoop : public engine::Component {
public:
    Slime_Deformer* deformer = nullptr;
    MyInput* input = nullptr;
    const TouchScript* script = nullptr;
    int late_order() const override { return 1'000'000; }

protected:
    bool wants_update() const override { return false; }
    void late_update() override {
        const std::vector<MyInputPoint>* points = &input->InputPoints();
        if (script && frame_ < script->frame_count()) {
            script->points(frame_, scripted_);
            points = &scripted_;
        }
        ++frame_;
        deformer->UpdateSlimeDeformer(points, nullptr, nullptr, Slime_Shape::Flat);
    }

private:
    std::size_t frame_ = 0;
    std::vector<MyInputPoint> scripted_;
};

} // namespace

SlimeScene::SlimeScene(engine::Scene& scene, const engine::AssetDatabase& assets, const TouchScript* script)
    : scene_(scene) {
    auto& cam_obj = scene.create_object("Camera_Game");
    cam_obj.transform().local_position = {0.0f, 0.0f, -10.0f};
    camera_ = &cam_obj.add_component<engine::Camera>();
    camera_->orthographic = true;
    camera_->orthographic_size = 5.0f;
    camera_->background = engine::Color(0.93f, 0.91f, 0.95f);
    cameras_.Camera_Game = camera_;

    auto& area = scene.create_object("CenterWorld").add_component<iPhoneX_CenterWorld>();
    area.cameras = &cameras_;
    Shared::Instance()->UseAuthoredParameters(assets);

    auto& slime = scene.create_object("Slime");
    sheet_ = &slime.add_component<Slime_ProceduralMesh>();
    sheet_->cameras = &cameras_;
    sheet_->CenterWorld = &area;
    slime.add_component<Slime_Vertex>().global = &globals_;
    auto& deformer = slime.add_component<Slime_Deformer>();
    deformer.cameras = &cameras_;
    deformer.global = &globals_;
    sheet_->CreateMesh();
    deformer.CreateDeformer(slime);
    const Slime_ProceduralMesh::Border border = sheet_->StretchBorder();
    deformer.CalculateStretchTaper(border.Left, border.Right, border.Top, border.Bottom);
    deformer.ChangeSlime(Slime_Shape::Flat, nullptr, false);

    material_ = std::make_unique<engine::Material>(engine::Shader::find("Plumbix/Slime"));
    material_->name = "Slime_Glossy";
    material_->set_color("_Color", engine::Color(0.50f, 0.86f, 1.0f));
    material_->set_float("_Gloss", 0.85f);
    if (auto* holder = slime.get_component<MeshHolder>()) {
        holder->mesh->mark_dynamic();
        slime.add_component<engine::MeshFilter>().set_shared_mesh(holder->mesh.get());
    }
    slime.add_component<engine::MeshRenderer>().set_shared_material(material_.get());

    auto& input = scene.create_object("Input").add_component<MyInput>();
    input.cameras = &cameras_;
    input.Type = MyInput::DetectionType::World;

    auto& loop = scene.create_object("PlayLoop").add_component<SlimePlayLoop>();
    loop.deformer = &deformer;
    loop.input = &input;
    loop.script = script;
}

SlimeScene::~SlimeScene() = default;

const engine::Mesh* SlimeScene::sheet_mesh() const {
    auto* holder = sheet_->scene_object().get_component<MeshHolder>();
    return holder ? holder->mesh.get() : nullptr;
}
