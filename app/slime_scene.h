#pragma once
// The play scene of the desktop shell: the orthographic game camera filling the screen, the slime
// sheet drawn with the glossy slime material, and a play loop that feeds the sheet, after all
// other per-frame work, from the live touches or from a touch script.
#include "engine/render/material.h"
#include "sim/game_cameras.h"
#include "sim/slime_globals.h"
#include "touch_script.h"

#include <memory>
#include <vector>

namespace engine {
class AssetDatabase;
class Camera;
class Mesh;
class Scene;
} // namespace engine
class MyInput;
class Slime_Deformer;
class Slime_ProceduralMesh;

class SlimeScene {
public:
    // script may be null (live touches only); it must outlive the scene.
    SlimeScene(engine::Scene& scene, const engine::AssetDatabase& assets, const TouchScript* script);
    ~SlimeScene();

    const engine::Mesh* sheet_mesh() const;
    engine::Camera& camera() { return *camera_; }

private:
    engine::Scene& scene_;
    GameCameras cameras_;
    Slime_Globals globals_;
    engine::Camera* camera_ = nullptr;
    Slime_ProceduralMesh* sheet_ = nullptr;
    std::unique_ptr<engine::Material> material_;
};
