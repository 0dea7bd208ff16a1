/*
 * Looks up each listed function under its full GL name and gathers all the failures, so that one
 * message can name them together.
 */
#include "engine/render/gl_api.h"

namespace engine {

bool GlApi::load(Loader loader, std::string& missing) {
    missing.clear();
#define PLUMBIX_GL_LOAD(type, name)                                                 \
    name = reinterpret_cast<type>(loader("gl" #name));                              \
    if (!name) missing += (missing.empty() ? "gl" : " gl") + std::string(#name);
    PLUMBIX_GL_FUNCTIONS(PLUMBIX_GL_LOAD)
#undef PLUMBIX_GL_LOAD
    return missing.empty();
}

} // namespace engine
