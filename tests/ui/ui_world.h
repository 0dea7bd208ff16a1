#pragma once
// A headless interface for the screen and window tests: a 1080 × 1920 canvas, the screen and window
// templates (no fonts), and frames of 1/60 s.
#include "core/game_state.h"
#include "core/game_state_manager.h"
#include "engine/assets/asset_database.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/modal_bg.h"
#include "ui/modal_window_manager.h"
#include "ui/screen_templates.h"

struct UiWorld {
    engine::AssetDatabase db;
    engine::Scene scene;
    Screen_Templates templates{nullptr};
    engine::SceneObject* canvas = nullptr;

    UiWorld() {
        // Single instances of an earlier scene ended with it.
        Modal_BG::ResetQuitFlag();
        Modal_Window_Manager::ResetQuitFlag();
        scene.make_current();
        canvas = &scene.create_object("Canvas");
        auto& rt = canvas->add_component<engine::RectTransform>();
        rt.set_size_delta({1080, 1920});
        canvas->add_component<engine::Canvas>();
    }
    GameState& state(const std::string& name,
                     GameState::NavigationType type = GameState::NavigationType::Push) {
        GameState& s = db.add<GameState>(name);
        s.Type = type;
        s.Name = name;
        return s;
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            scene.run_frame(1.0f / 60.0f);
    }
    // Long enough for every slide and fade to end, and destroyed objects to go.
    void settle() { frames(60); }
};
