/*
 * Adds layout to the simple button's look each time an action is shown. ChangeButtonAction lets
 * the base class set sprites, colours and title, then positions the outer rectangles by alignment
 * and insets the inner ones by padding.
 */
#include "input/mybutton_click.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "input/buttonaction.h"

namespace {

// Anchors and pivot x at the left, right or centre; other values leave them.
void Place(engine::RectTransform* rect, ButtonAction::Alignment alignment) {
    if (!rect)
        return;
    float x;
    switch (alignment) {
    case ButtonAction::Alignment::Left:
        x = 0.0f;
        break;
    case ButtonAction::Alignment::Right:
        x = 1.0f;
        break;
    case ButtonAction::Alignment::Center:
        x = 0.5f;
        break;
    default:
        return;
    }
    // Only x changes; the y anchors and pivot stay as authored, so vertical placement is
    // independent of the alignment.
    rect->set_anchors({x, rect->anchor_min().y}, {x, rect->anchor_max().y});
    rect->set_pivot({x, rect->pivot().y});
}

} // namespace

MyButton_Click::MyButton_Click(ButtonAction* theButtonAction, const Parts& parts, const RichParts& rich)
    : MyButton_Click_Simple(theButtonAction, parts), OuterTemplate(rich.OuterTemplate),
      OuterImage(rich.OuterImage), OuterText(rich.OuterText), InnerTemplate(rich.InnerTemplate),
      InnerImage(rich.InnerImage), debugImages(rich.debugImages), tilt(rich.tilt), spin(rich.spin) {}

void MyButton_Click::ChangeButtonAction(ButtonAction* ba) {
    // Runs first because the base class stretches the title and applies PaddingImage itself;
    // layout set here must come afterwards to last. It also stores a null action, after which
    // nothing is left to place.
    MyButton_Click_Simple::ChangeButtonAction(ba);
    if (!ba)
        return;
    ba->Setup_TiltAndSpin(tilt, spin);
    if (OuterText)
        ba->PaddingText.Apply(*OuterText);
    Place(OuterTemplate, ba->AlignmentTemplate);
    Place(OuterImage, ba->AlignmentImage);
    if (InnerTemplate)
        ba->PaddingTemplate.Apply(*InnerTemplate);
    if (InnerImage)
        ba->PaddingImage.Apply(*InnerImage);
    for (engine::Image* image : debugImages)
        if (image)
            image->set_enabled(ba->debug);
}
