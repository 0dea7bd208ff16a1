#pragma once
// Clips every graphic below its object (and the object's own) to its rectangle, and keeps
// pointer events outside it from reaching them. Masks nest: the clip is the intersection.
// The canvas passes the clip to the UI shader as "_ClipRect" (canvas units: x min, y min,
// x max, y max), so it works the same on every backend and is visible in recorded draws.
#include "engine/scene/component.h"

namespace engine {

class RectMask : public Component {
protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};

} // namespace engine
