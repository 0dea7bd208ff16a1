#pragma once
// A post-processing step on a camera's object. When a camera has enabled image effects it renders
// into a temporary target; each effect then turns its source into its destination, in component
// order, the last one writing the camera's own target (null destination: the screen).
#include "engine/scene/component.h"

namespace engine {

class RenderTarget;

class ImageEffect : public Component {
public:
    virtual void on_render_image(RenderTarget& source, RenderTarget* destination) = 0;

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

} // namespace engine
