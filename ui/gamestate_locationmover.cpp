/*
 * Fills a parent rectangle with a centred row of square buttons, one per action, and scales them
 * to mark the current one. Build runs from start and records each button in locations; Refresh
 * then walks that list and tweens the scales. Refresh runs once at the end of a build and again
 * when the first action's state reports GameStateManagerComplete.
 */
#include "ui/gamestate_locationmover.h"

#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/scene_object_extension.h"
#include "core/variable_values.h"
#include "engine/anim/tween_kinds.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "input/buttonaction.h"
#include "input/mybutton_click_simple.h"
#include "ui/rect_calculations.h"

void GameState_LocationMover::start() {
    if (enabled() && !built_)
        Build();
}

void GameState_LocationMover::Build() {
    // Set before the checks, so a build that stops for a missing parent or template is not tried
    // again by start.
    built_ = true;
    if (!parent || !templateButton)
        return;
    SceneObjectExtension::DestroyChildren(parent->scene_object());
    // The entries point at the buttons just destroyed, so they have to go too.
    locations.clear();
    const int n = static_cast<int>(buttonActions.size());
    // Gaps lie only between buttons: three at the default sizes give 150 * 3 + 10 * 2 = 470, and
    // no buttons give 0.
    const float W = static_cast<float>(buttonSize * n + buttonSpacing * (n > 0 ? n - 1 : 0));
    parent->set_size_delta({W, static_cast<float>(buttonSize)});
    for (int i = 0; i < n; ++i) {
        engine::SceneObject& b = templateButton->instantiate(scene(), &parent->scene_object());
        b.set_parent(&parent->scene_object(), false);
        if (auto* click = b.get_component_in_children<MyButton_Click_Simple>(true))
            click->buttonAction = buttonActions[i];
        const float s = static_cast<float>(i * (buttonSize + buttonSpacing));
        if (auto* rt = b.get_component<engine::RectTransform>()) {
            RectCalculations::SetAnchorAndPivot_Center(*rt);
            RectCalculations::SetAnchorAndPivot_Middle(*rt);
            rt->set_size_delta({static_cast<float>(buttonSize), static_cast<float>(buttonSize)});
            // Positions are measured from the row's centre to each button's centre. With three
            // default buttons W is 470, so they land at -235 + 75 + 0, 160 or 320, which is -160,
            // 0 and 160.
            rt->set_anchored_position({-W / 2 + buttonSize / 2.0f + s, 0.0f});
        }
        locations.push_back({buttonActions[i], &b, {s, 0.0f}, {}});
    }
    // One listener on the first action's state serves the whole row. Without that state the
    // buttons exist but get neither a listener nor a first Refresh.
    GameState* first = !buttonActions.empty() && buttonActions[0] ? buttonActions[0]->GameState() : nullptr;
    if (!first) {
        SceneObjectExtension::MissingSomething(
            *this, "GameState Missing " +
                       (!buttonActions.empty() && buttonActions[0] ? buttonActions[0]->name : ""));
        return;
    }
    GameState_Listener::Create(scene_object(), first, [this](GameState*, GameState::EventType t) {
        if (t == GameState::EventType::GameStateManagerComplete)
            Refresh();
    });
    Refresh();
}

int GameState_LocationMover::CurrentIndex() const {
    for (std::size_t i = 0; i < locations.size(); ++i) {
        const GameState* s = locations[i].buttonAction ? locations[i].buttonAction->GameState() : nullptr;
        if (s && s->IsActive())
            return static_cast<int>(i);
    }
    // With no active state the first button counts as selected.
    return 0;
}

void GameState_LocationMover::Refresh() {
    const int current = CurrentIndex();
    const float seconds = duration ? duration->Value() : 0.2f;
    for (std::size_t i = 0; i < locations.size(); ++i) {
        Location& l = locations[i];
        // The old tween is stopped first, so that two never drive the same scale.
        l.scale.kill();
        if (!l.Button)
            continue;
        const float target = static_cast<int>(i) == current ? 1.0f : unselectedScale;
        l.scale = engine::tween::scale(l.Button->transform(), glm::vec3(target), seconds);
    }
}

void GameState_LocationMover::on_destroy() {
    for (Location& l : locations)
        l.scale.kill();
}
