/*
 * Lets two move times be tuned while the program runs. Four events each add or subtract increment
 * on a float inside the set that Shared returns, after which both labels are rewritten from those
 * floats, so the text follows the stored values. The labels are also rewritten when frozen reports
 * a completed change.
 */
#include "sim/slime_parameters_changer.h"

#include "core/game_event_listener.h"
#include "core/game_state_listener.h"
#include "sim/shared.h"

#include <cmath>
#include <cstdio>

namespace {
// Three decimals, a tie rounded away from zero. A float times 1000 is exact in double, so the tie
// test sees the value itself.
std::string F3(float v) {
    const double thousandths = std::round(static_cast<double>(v) * 1000.0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", thousandths / 1000.0);
    return buf;
}
} // namespace

void Slime_Parameters_Changer::on_create() {
    engine::SceneObject& self = scene_object();
    GameState_Listener::Create(self, frozen, [this](GameState*, GameState::EventType type) {
        if (type == GameState::EventType::GameStateManagerComplete) UpdateValues();
    });
    // increment is read when the event fires, so a changed step applies from the next press.
    GameEvent_Listener::Create(self, hole.Increase, [this] { Change(true, increment); });
    GameEvent_Listener::Create(self, hole.Decrease, [this] { Change(true, -increment); });
    GameEvent_Listener::Create(self, stretch.Increase, [this] { Change(false, increment); });
    GameEvent_Listener::Create(self, stretch.Decrease, [this] { Change(false, -increment); });
}

void Slime_Parameters_Changer::UpdateValues() {
    Shared* shared = Shared::Instance();
    if (!shared) return;
    hole.Text = F3(shared->Hole(false).Values.Move.Time);
    stretch.Text = F3(shared->Stretch(false).Values.Move.Time);
}

void Slime_Parameters_Changer::Change(bool isHole, float delta) {
    Shared* shared = Shared::Instance();
    if (!shared) return;
    // A reference, so the sum lands in the shared set itself.
    float& time = (isHole ? shared->Hole(false) : shared->Stretch(false)).Values.Move.Time;
    time += delta;
    // From 0.01, a step of -0.025 gives -0.015 and is stored as 0.
    if (time < 0.0f) time = 0.0f;
    UpdateValues();
}
