#pragma once
// Shows and hides a panel: its main rectangle (and any child rectangles) slide in from an edge and
// out to one, optionally over the shared dimmer. The main slide's end reports Displayed / Dismissed.
#include "engine/scene/component.h"
#include "ui/modal_animation.h"

#include <vector>

class ModalEvent;

class Modal : public engine::Component {
public:
    Modal_Animation* mainScreenAnimation = nullptr;
    bool blockBackground = false;
    bool isShowing = false;
    ModalEvent* modalEvent = nullptr;
    std::vector<Modal_Animation*> childrenAnimations;

    void ShowModal(bool animated, ModalEvent* theModalEvent);
    void HideModal(bool animated);
    void SetDirection_Show(Modal_Animation::DirectionType direction);
    void SetDirection_Hide(Modal_Animation::DirectionType direction);
    bool IsShowing() const { return isShowing; }
    // Waiting the frame between dimming and sliding in.
    bool WaitingToSlide() const { return waiting_; }

protected:
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    void SlideIn(bool animated);
    bool waiting_ = false;
};
