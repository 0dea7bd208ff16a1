#pragma once
// Size queries of render targets, for code that only needs dimensions.
namespace engine {
class RenderTarget;
int render_target_width(const RenderTarget& target);
int render_target_height(const RenderTarget& target);
} // namespace engine
