#pragma once
// Components that tint, texture or re-sprite one graphic from a variable, applied at start and
// on every raise; each reports a missing variable or target.
#include "ui/variable_widget.h"

namespace engine {
class Graphic;
class Image;
} // namespace engine
class VariableColor;
class VariableMaterial;
class VariableSprite;

class VariableColor_Image : public Variable_Widget {
public:
    engine::Graphic* image;
    VariableColor* variableColor;
    VariableColor_Image(engine::Graphic* i, VariableColor* v);
    void Apply() override;

protected:
    void on_create() override;
};

// The label's colour (its text colour, or the graphic colour of a canvas label).
class VariableColor_Text : public Variable_Widget {
public:
    VariableColor* variableColor;
    engine::Component* label;
    VariableColor_Text(VariableColor* v, engine::Component* l);
    void Apply() override;

protected:
    void on_create() override;
};

// Reports a missing image or variable and then neither subscribes nor applies.
class VariableMaterial_Image : public Variable_Widget {
public:
    engine::Graphic* image;
    VariableMaterial* variableMaterial;
    VariableMaterial_Image(engine::Graphic* i, VariableMaterial* v);
    void Apply() override;

protected:
    void on_create() override;
    void start() override;

private:
    bool stopped_ = false;
};

class VariableSprite_Image : public Variable_Widget {
public:
    engine::Image* image;
    VariableSprite* variableSprite;
    VariableSprite_Image(engine::Image* i, VariableSprite* v);
    void Apply() override;

protected:
    void on_create() override;
};
