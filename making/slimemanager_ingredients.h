#pragma once
// Prepares the bowl or mixer when an ingredient step is entered: its shape state, and for the glue
// steps the preparing animation before anything may be poured.
#include "engine/scene/component.h"

class Definition_Mixer;
class Global_Properties;
class Global_Slime_Sequence_Steps;
class SlimeManager_Mixer;

class SlimeManager_Ingredients : public engine::Component {
public:
    Global_Properties* global = nullptr;
    SlimeManager_Mixer* mixer = nullptr;

    SlimeManager_Ingredients(Global_Properties* theGlobal, SlimeManager_Mixer* theMixer)
        : global(theGlobal), mixer(theMixer) {}

    Definition_Mixer* CurrentMixer();
    void StepsChanged();
    void AnimationIsFinished();

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    Global_Slime_Sequence_Steps* steps_ = nullptr;
};
