#pragma once
// The text model behind a label component (a canvas label or 3D text): the one place that knows
// which components carry text, so buttons and widgets hold a plain component reference.
namespace engine {
class Component;
class TextLabel;
} // namespace engine

class TextTarget {
public:
    // The label's text model, or none when the component carries no text.
    static engine::TextLabel* Of(engine::Component* label);
};
