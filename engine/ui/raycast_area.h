#pragma once
// A graphic that draws nothing and takes pointer events over its rectangle: the pressable area of
// a control whose visible parts may be hidden or disabled (a button showing no background).
#include "engine/ui/graphic.h"

namespace engine {

class RaycastArea : public Graphic {
public:
    void populate(VertexSink& sink) const override;
};

} // namespace engine
