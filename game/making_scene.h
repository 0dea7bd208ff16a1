#pragma once
// The making flow over a scene: the step, mixer and pouring state managers, the making set, the
// making director, the mixer and ingredient managers, the scene's animation triggers and the placement
// of the set per view, and the templates of the step screens. Built on the authored assets
// (assets/making); shared by the shell and the tests.
// The context given hears the making steps (the slime body asks it) while the flow lives.
#include "making/making_outside.h"

#include "game/making_set.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class AnimationLibrary;
class AssetDatabase;
class FontLibrary;
class Mesh;
class Scene;
class SceneObject;
class SoundPlayer;
} // namespace engine
class GameState_Navigation;
class Global_Properties;
class Global_Slime_Sequence_Steps;
class MyInput;
class Slime_Context;
class Making_Mixer_Model;
class Making_Save;
class Making_Screens;
class SlimeManager_Animations;
class SlimeManager_Ingredients;
class SlimeManager_Make;
class SlimeManager_Mixer;

// The director's answers from the interface: the navigation's back button and the shared windows.
class Game_Making_Outside : public Making_Outside {
public:
    Global_Properties* global = nullptr;
    GameState_Navigation* navigation = nullptr;
    void Back() override;
    void DisplayModal(std::string_view window, Definition_Slime* slime) override;
    void DismissGiftModals() override;
};

class Making_Scene {
public:
    Making_Scene(engine::Scene& scene, engine::AssetDatabase& assets, Global_Properties* global,
                 MyInput* input, engine::SoundPlayer* sounds, Slime_Context* context,
                 GameState_Navigation* navigation = nullptr, engine::FontLibrary* fonts = nullptr);
    ~Making_Scene();

    bool ready() const { return director_ && mixer_ && steps_; }
    SlimeManager_Make* director() const { return director_; }
    SlimeManager_Mixer* mixer() const { return mixer_; }
    SlimeManager_Ingredients* ingredients() const { return ingredients_; }
    SlimeManager_Animations* animations() const { return animations_; }
    Global_Slime_Sequence_Steps* steps() const { return steps_; }
    const Making_Set::Parts& set() const { return set_; }
    Making_Save* save() const { return save_; }
    Making_Bowl_Slime* bowl() const { return bowl_; }
    // object (the play slime) is hidden while a making step is shown.
    void HideWhileMaking(engine::SceneObject* object);

private:
    std::unique_ptr<engine::AnimationLibrary> clips_;
    std::vector<std::unique_ptr<engine::Mesh>> meshes_;
    std::vector<std::unique_ptr<Making_Mixer_Model>> models_;
    Game_Making_Outside outside_;
    Making_Set::Parts set_;
    Slime_Context* context_ = nullptr;
    Global_Slime_Sequence_Steps* steps_ = nullptr;
    SlimeManager_Make* director_ = nullptr;
    SlimeManager_Mixer* mixer_ = nullptr;
    SlimeManager_Ingredients* ingredients_ = nullptr;
    SlimeManager_Animations* animations_ = nullptr;
    Making_Save* save_ = nullptr;
    Making_Bowl_Slime* bowl_ = nullptr;
    engine::SceneObject* hidden_ = nullptr;
    Making_Screens* screens_ = nullptr; // owned by the scene: its screens' cells use its templates
};
