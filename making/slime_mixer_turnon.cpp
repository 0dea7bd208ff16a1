/*
 * Runs a machine in two stages: the knob turns first, and the end of its tween lets the parts
 * spin. start gives the parts their spin components and then calls TurnOn, so the machine comes up
 * switched on. TurnOff stops the parts at once and turns the knob back afterwards. Both directions
 * share one tween, so a new turn kills the one still under way.
 */
#include "making/slime_mixer_turnon.h"

#include "core/global_properties.h"
#include "core/scene_object_extension.h"
#include "engine/anim/tween_kinds.h"
#include "engine/assets/asset_fields.h"
#include "engine/audio/sound_player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "making/global_slime_sequence_steps.h"

void Slime_Mixer_TurnOn_Parameters::describe(engine::AssetFields<Slime_Mixer_TurnOn_Parameters>& f) {
    using P = Slime_Mixer_TurnOn_Parameters;
    f.field("Gear_Motor", &P::Gear_Motor);
    f.field("Gear_Shaft", &P::Gear_Shaft);
    f.field("Shaft", &P::Shaft);
    f.field("Tool", &P::Tool);
    f.field("Bowl", &P::Bowl);
    f.field("Knob_Duration", &P::Knob_Duration);
    f.field("Knob_Position_Off", &P::Knob_Position_Off);
    f.field("Knob_Position_On", &P::Knob_Position_On);
}

void Slime_Mixer_TurnOn::SpinObject::AddSpin(const Spin_Parameters& p) {
    // A part without a scene object keeps a null spin, which TurnOn and TurnOff take as nothing to
    // do.
    if (!SceneObject)
        return;
    spin = &SceneObject->add_component<Spin_Automatically>(SceneObject, p, true);
}

void Slime_Mixer_TurnOn::SpinObject::TurnOn() {
    if (spin)
        spin->set_enabled(true);
}

void Slime_Mixer_TurnOn::SpinObject::TurnOff() {
    if (!spin)
        return;
    spin->ResetRotation();
    spin->set_enabled(false);
}

void Slime_Mixer_TurnOn::start() {
    SceneObjectExtension::CheckIfMissing(*this, parameters, "parameters");
    const Slime_Mixer_TurnOn_Parameters defaults;
    const Slime_Mixer_TurnOn_Parameters& p = parameters ? *parameters : defaults;
    shaft.AddSpin(p.Shaft);
    tool.AddSpin(p.Tool);
    bowl.AddSpin(p.Bowl);
    gear_Motor.AddSpin(p.Gear_Motor);
    gear_Shaft.AddSpin(p.Gear_Shaft);
    // Comes last because TurnOn reaches the parts through the spin components added above.
    TurnOn();
}

void Slime_Mixer_TurnOn::on_destroy() {
    // The completion callback captures this, so the tween must not outlive the component.
    if (tween)
        tween.kill();
}

void Slime_Mixer_TurnOn::TurnOn() {
    if (isOn)
        return;
    isOn = true;
    // The parts stand still while the knob turns; StartParts sets them going when it arrives.
    StopParts();
    // Without parameters both knob positions are zero, so the knob is sent from zero to zero over
    // the default 0.3.
    const Slime_Mixer_TurnOn_Parameters defaults;
    const Slime_Mixer_TurnOn_Parameters& p = parameters ? *parameters : defaults;
    TurnKnob(p.Knob_Position_Off, p.Knob_Position_On, [this] { StartParts(); });
}

void Slime_Mixer_TurnOn::TurnOff() {
    isOn = false;
    StopParts();
    const Slime_Mixer_TurnOn_Parameters defaults;
    const Slime_Mixer_TurnOn_Parameters& p = parameters ? *parameters : defaults;
    TurnKnob(p.Knob_Position_On, p.Knob_Position_Off, nullptr);
}

void Slime_Mixer_TurnOn::TurnKnob(const glm::vec3& startPosition, const glm::vec3& endPosition,
                                  std::function<void()> callBack) {
    // With no knob there is no tween to wait for, so the callback runs at once and TurnOn starts
    // the parts straight away.
    if (!knob.SceneObject) {
        if (callBack)
            callBack();
        return;
    }
    // Two tweens would otherwise drive the same rotation against each other.
    if (tween)
        tween.kill();
    engine::Transform& t = knob.SceneObject->transform();
    // The turn begins at the given angles even if the previous one was cut short, so the knob can
    // jump here.
    t.set_local_euler_angles(startPosition);
    tween = engine::tween::local_rotate(t, endPosition, parameters ? parameters->Knob_Duration : 0.3f);
    if (callBack)
        tween.on_complete(std::move(callBack));
}

void Slime_Mixer_TurnOn::StartParts() {
    const auto* steps = global ? dynamic_cast<const Global_Slime_Sequence_Steps*>(global->Steps) : nullptr;
    // Only the sound depends on the glue step; the parts spin during any step, and also when
    // global or the sound player is absent.
    if (steps && steps->GlueStepIsActive() && sounds)
        sounds->play_one_shot("Mixer");
    for (SpinObject* part : {&gear_Motor, &gear_Shaft, &bowl, &shaft, &tool})
        part->TurnOn();
}

void Slime_Mixer_TurnOn::StopParts() {
    for (SpinObject* part : {&gear_Motor, &gear_Shaft, &bowl, &shaft, &tool})
        part->TurnOff();
}

PLUMBIX_ASSET_CLASS(Slime_Mixer_TurnOn_Parameters, engine::Asset)
