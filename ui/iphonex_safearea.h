#pragma once
// Fits the interface to the screen's safe area: the canvas matches the reference height on screens
// wider than 16:9 and its width otherwise; the fitted rectangle keeps clear of the notch and the
// home bar. Refits when the safe area or the screen height changes, or on screenSizeChanged.
#include "engine/platform/screen.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class CanvasScaler;
class RectTransform;
class SceneObject;
} // namespace engine
class GameEvent;

class iPhoneX_SafeArea : public engine::Component {
public:
    std::vector<GameEvent*> postScaleEvents;
    engine::CanvasScaler* canvasScaler = nullptr;
    engine::RectTransform* screenFit = nullptr;
    GameEvent* screenSizeChanged = nullptr;
    engine::SceneObject* mainGame = nullptr;
    engine::Rect lastSafeArea{};
    int lastScreenHeight = 0;
    bool initialized = false;

    // Subscribes to screenSizeChanged; call once the fields are set.
    void Listen();
    bool UpdateDue() const;
    // 1 (match height) below 16:9 height ÷ width, else 0; a zero-sized screen matches width.
    static float MatchFor(int width, int height);
    // Fits before any other after-all-updates work, so that the game area is current for it.
    int late_order() const override { return -1000; }

protected:
    void update() override;
    void late_update() override;
};
