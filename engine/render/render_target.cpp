#include "engine/render/render_target.h"

#include "engine/render/render_target_size.h"

namespace engine {
int render_target_width(const RenderTarget& target) { return target.width(); }
int render_target_height(const RenderTarget& target) { return target.height(); }
} // namespace engine
