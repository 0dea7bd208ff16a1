/*
 * Adds no quads, while the inherited hit test still covers the rectangle.
 */
#include "engine/ui/raycast_area.h"

namespace engine {

void RaycastArea::populate(VertexSink&) const {}

} // namespace engine
