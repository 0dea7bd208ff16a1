/*
 * Runs a panel's show and hide by driving its Modal_Animation parts and, when blockBackground is
 * set, the shared dimmer. ShowModal puts the parts at their outer positions, then slides them in
 * at once or, with the dimmer, a frame later. The end callbacks read modalEvent when a slide
 * finishes, not when it starts, so the receiver must outlive the slide or be replaced.
 */
#include "ui/modal.h"

#include "engine/scene/routine.h"
#include "ui/modal_bg.h"
#include "ui/modal_event.h"

namespace {

// The slide comes in as a function because SlideIn is private: the lambda made inside ShowModal
// may call it, this free coroutine may not.
engine::Routine WaitThenSlide(Modal& modal, bool animated, void (*slide)(Modal&, bool)) {
    co_await engine::WaitFrames{1};
    slide(modal, animated);
}

} // namespace

void Modal::ShowModal(bool animated, ModalEvent* theModalEvent) {
    modalEvent = theModalEvent;
    // Drops an earlier show still waiting for its frame, which would otherwise slide in a second
    // time.
    stop_all_routines();
    waiting_ = false;
    if (blockBackground)
        if (Modal_BG* bg = Modal_BG::Instance())
            bg->FadeIn(animated, this);
    if (mainScreenAnimation)
        mainScreenAnimation->GetReadyToDisplay();
    for (Modal_Animation* child : childrenAnimations)
        if (child)
            child->GetReadyToDisplay();
    if (!blockBackground) {
        SlideIn(animated);
        return;
    }
    // Until SlideIn runs, WaitingToSlide is true and isShowing keeps its previous value.
    waiting_ = true;
    start_routine(WaitThenSlide(*this, animated, [](Modal& m, bool a) { m.SlideIn(a); }));
}

void Modal::SlideIn(bool animated) {
    waiting_ = false;
    if (mainScreenAnimation)
        mainScreenAnimation->AnimateIn(animated, [this] {
            if (modalEvent)
                modalEvent->Displayed();
        });
    // The children get no callback, so Displayed comes from the main slide alone.
    for (Modal_Animation* child : childrenAnimations)
        if (child)
            child->AnimateIn(animated, nullptr);
    // Without animation the main slide has already called Displayed by now, before this flag
    // changes.
    isShowing = true;
}

void Modal::HideModal(bool animated) {
    // A show still waiting for its frame does not slide in after this.
    stop_all_routines();
    waiting_ = false;
    if (blockBackground)
        if (Modal_BG* bg = Modal_BG::Instance())
            bg->FadeOut(animated, this);
    if (mainScreenAnimation)
        mainScreenAnimation->Move(
            mainScreenAnimation->Direction_Hide, Modal_Animation::PositionType::Out, animated,
            [this] {
                if (modalEvent)
                    modalEvent->Dismissed();
            },
            true);
    for (Modal_Animation* child : childrenAnimations)
        if (child)
            child->Move(child->Direction_Hide, Modal_Animation::PositionType::Out, animated, nullptr, true);
    // Cleared as the slide out starts, not when it ends.
    isShowing = false;
}

void Modal::SetDirection_Show(Modal_Animation::DirectionType direction) {
    if (mainScreenAnimation)
        mainScreenAnimation->Direction_Show = direction;
}

void Modal::SetDirection_Hide(Modal_Animation::DirectionType direction) {
    if (mainScreenAnimation)
        mainScreenAnimation->Direction_Hide = direction;
}

void Modal::on_destroy() {
    if (!blockBackground)
        return;
    // Sent whether or not the panel is showing, so that the dimmer hears from this modal before
    // its pointer goes stale.
    if (Modal_BG* bg = Modal_BG::Instance())
        bg->FadeOut(false, this);
}
