#pragma once
// The shared dimmer behind windows, counted over the modals dimming: it fades in with the first
// and out after the last.
#include "core/singleton.h"
#include "engine/anim/tween.h"
#include "engine/core/color.h"

#include <vector>

namespace engine {
class Image;
}
class Modal;
class VariableFloat;

class Modal_BG : public Singleton<Modal_BG> {
public:
    VariableFloat* duration = nullptr; // seconds; none: 0.25
    engine::Image* image = nullptr;
    engine::Color color{0.0f, 0.0f, 0.0f, 0.5f};
    std::vector<Modal*> active;

    static const char* SingletonTypeName() { return "Modal_BG"; }

    // Binds the full-screen image, hidden and transparent.
    void SetImage(engine::Image* theImage);
    void FadeIn(bool animated, Modal* modal);
    void FadeOut(bool animated, Modal* modal);
    engine::Color HiddenColor() const { return engine::Color(color.r, color.g, color.b, 0.0f); }
    void KillTween() { fade_.kill(); }
    bool Fading() const { return fade_.active(); }

protected:
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    float Seconds() const;
    void ShowImage(bool show);
    engine::Tween fade_;
};
