/*
 * Copies a colour, material or sprite variable into a field of a UI graphic or label. Creation
 * checks the references and subscribes through the base class; start and each later raise then run
 * Apply, which reads the variable afresh. Every Apply tests its pointers again, because all but
 * the material widget subscribe even after reporting something missing.
 */
#include "ui/variable_image_widgets.h"

#include "core/scene_object_extension.h"
#include "core/variable_references.h"
#include "core/variable_values.h"
#include "engine/text/text_label.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "input/generated_sprite.h"
#include "input/text_target.h"

namespace {
// Folds both checks into one, so two missing references still give a single report. It does not
// stop the caller, which goes on to subscribe.
void Report(const engine::Component& c, const void* variable, const void* target) {
    if (!variable || !target)
        SceneObjectExtension::MissingSomething(c);
}
} // namespace

VariableColor_Image::VariableColor_Image(engine::Graphic* i, VariableColor* v)
    : Variable_Widget(v), image(i), variableColor(v) {}
void VariableColor_Image::on_create() {
    Report(*this, variableColor, image);
    Subscribe();
}
void VariableColor_Image::Apply() {
    if (image && variableColor)
        image->color = variableColor->Value();
}

VariableColor_Text::VariableColor_Text(VariableColor* v, engine::Component* l)
    : Variable_Widget(v), variableColor(v), label(l) {}
void VariableColor_Text::on_create() {
    Report(*this, variableColor, label);
    Subscribe();
}
void VariableColor_Text::Apply() {
    if (!variableColor)
        return;
    // The cast comes first, so a label that is itself a Graphic is tinted through its colour
    // field. Only when the cast fails, as it also does for null, is TextTarget asked for a text
    // label.
    if (auto* graphic = dynamic_cast<engine::Graphic*>(label))
        graphic->color = variableColor->Value();
    else if (engine::TextLabel* text = TextTarget::Of(label))
        text->set_color(variableColor->Value());
}

VariableMaterial_Image::VariableMaterial_Image(engine::Graphic* i, VariableMaterial* v)
    : Variable_Widget(v), image(i), variableMaterial(v) {}
void VariableMaterial_Image::on_create() {
    if (!variableMaterial || !image) {
        SceneObjectExtension::MissingSomething(*this);
        // Carries the failed check over to start, which would otherwise still call Apply.
        stopped_ = true;
        return;
    }
    Subscribe();
}
void VariableMaterial_Image::start() {
    if (!stopped_)
        Apply();
}
void VariableMaterial_Image::Apply() {
    if (image && variableMaterial)
        image->material = variableMaterial->Material();
}

VariableSprite_Image::VariableSprite_Image(engine::Image* i, VariableSprite* v)
    : Variable_Widget(v), image(i), variableSprite(v) {}
void VariableSprite_Image::on_create() {
    Report(*this, variableSprite, image);
    Subscribe();
}
void VariableSprite_Image::Apply() {
    if (image && variableSprite)
        image->sprite = Generated_Sprite::Of(variableSprite->Value());
}
