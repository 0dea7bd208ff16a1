/*
 * Fades one full-screen image in and out on behalf of several modals. The active list holds the
 * modals that want the dimmer, and the image reacts when FadeIn leaves one entry or FadeOut leaves
 * none. Both directions share one tween, so a new fade first stops the old one.
 */
#include "ui/modal_bg.h"

#include "core/variable_values.h"
#include "engine/anim/tween_kinds.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

#include <algorithm>

void Modal_BG::SetImage(engine::Image* theImage) {
    image = theImage;
    if (!image)
        return;
    image->color = HiddenColor();
    image->raycast_target = false;
    ShowImage(false);
}

float Modal_BG::Seconds() const {
    return duration ? duration->Value() : 0.25f;
}

void Modal_BG::ShowImage(bool show) {
    if (image)
        image->scene_object().set_active(show);
}

void Modal_BG::FadeIn(bool animated, Modal* modal) {
    if (std::find(active.begin(), active.end(), modal) == active.end())
        active.push_back(modal);
    if (active.size() != 1 || !image)
        return;
    image->raycast_target = true;
    // A fade-out still running would otherwise hide the image in its completion.
    KillTween();
    ShowImage(true);
    if (!animated) {
        image->color = color;
        return;
    }
    fade_ = engine::tween::color(*this, image->color,
                                 engine::Color(image->color.r, image->color.g, image->color.b, color.a),
                                 Seconds());
}

void Modal_BG::FadeOut(bool animated, Modal* modal) {
    std::erase(active, modal);
    if (!active.empty() || !image)
        return;
    // Clicks pass through from the start of the fade, not from its end.
    image->raycast_target = false;
    KillTween();
    if (!animated) {
        image->color = HiddenColor();
        ShowImage(false);
        return;
    }
    fade_ = engine::tween::color(*this, image->color, HiddenColor(), Seconds());
    fade_.on_complete([this] { ShowImage(false); });
}

void Modal_BG::on_destroy() {
    KillTween();
    Singleton<Modal_BG>::on_destroy();
}
