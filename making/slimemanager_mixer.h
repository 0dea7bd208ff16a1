#pragma once
// Pours the active ingredient while a finger is down, keeps the pour and motor sounds looping while
// they should, forces the amounts of the ingredients that cannot be left early, and chooses the bowl
// or mixer in use and its finish.
#include "engine/scene/component.h"
#include "making/slime_ingredient.h"

#include <string_view>
#include <vector>

namespace engine {
class SoundPlayer;
}
class Definition;
class Definition_Mixer;
class Global_Properties;
class Global_Slime_Sequence_Steps;
class Global_Viewers;
class MyInput;
class Sequence_Step_Ingredient;
class Slime_Mixer;

class SlimeManager_Mixer : public engine::Component {
public:
    Global_Properties* global = nullptr;
    MyInput* input = nullptr;
    std::vector<Slime_Mixer*> mixers;
    engine::SoundPlayer* sounds = nullptr; // not owned; may be absent
    Global_Viewers* viewers = nullptr;     // global->Viewers
    bool mixerIsOn = false;
    bool soundIsPlaying_Pour = false;
    bool soundIsPlaying_Decorations = false;
    bool soundIsPlaying_Sprinkle = false;
    bool soundIsPlaying_Mixer = false;
    bool soundIsPlaying_ShaveFoam = false;

    SlimeManager_Mixer(Global_Properties* theGlobal, MyInput* theInput, engine::SoundPlayer* theSounds);

    // The first mixer of the mixers viewer whose game state is active; with none, the viewer's
    // selection becomes its first item, which is returned.
    Definition_Mixer* CurrentMixer();
    void TurnOn();
    void TurnOff();
    void ChangeToClear();
    void ChangeToGlossy();
    void SetProgress();
    // Raises the amount for this frame when a finger is down and it is not full; true when it poured.
    bool AddProgress(Slime_Ingredient& ingredient, float deltaTime);
    void Pour(float deltaTime);

protected:
    void on_create() override;
    void start() override;
    void update() override;
    bool wants_late_update() const override { return false; }

private:
    void PlaySound(std::string_view sound, bool condition, bool& flag);
    void PlayPourSounds(bool pouring, SoundType type);
    void StepsChanged();
    void MixerEvent(Definition* definition, int type);
    const std::vector<Sequence_Step_Ingredient*>& IngredientSteps();

    Global_Slime_Sequence_Steps* steps_ = nullptr;
};
