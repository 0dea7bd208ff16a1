#pragma once
// The loaded faces of a font set on FreeType, and their glyphs as signed distance fields in one
// glyph atlas.
//
// Every glyph is rasterised once, at kRasterSize pixels per em, as a distance field spreading
// kSpread pixels either side of the outline; the text shader turns it into an anti-aliased edge
// at whatever size it is drawn, so tags, scaling tweens and world-space text need no new images.
// Metrics are in ems (multiply by the font size). Faces that cannot be opened are reported and
// left out; with no face at all every glyph is missing and nothing is drawn.
#include "engine/text/glyph_atlas.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontSet;

struct Glyph {
    bool found = false;          // false: no face has it (drawn as the first face's missing-glyph box)
    int face = -1;               // index into the font set's faces
    bool bold_face = false;      // drawn from the face's bold file
    bool synthetic_bold = false; // emboldened outline of the regular file
    std::uint32_t index = 0;     // glyph index in its face
    float advance = 0.0f;        // ems
    // The atlas image and where it sits relative to the pen on the baseline (ems; y up).
    AtlasRect rect;
    float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
};

struct FontMetrics {
    float ascender = 0.8f, descender = -0.2f, line_height = 1.2f; // ems
    float cap_height = 0.7f;
};

class FontLibrary {
public:
    static constexpr int kRasterSize = 48;
    static constexpr int kSpread = 6;

    explicit FontLibrary(const FontSet& set, int atlas_page_size = 1024);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // A glyph of the first face that has it (faces preferring its range first), bold from the
    // face's bold file or emboldened. Cached: asking again costs a lookup.
    const Glyph& glyph(char32_t c, bool bold);
    // Extra advance between two glyphs of the same face (ems; 0 across faces).
    float kerning(const Glyph& left, const Glyph& right);

    // Line metrics of the first loaded face.
    const FontMetrics& metrics() const { return metrics_; }

    int loaded_faces() const;
    const std::string& face_name(int face) const;

    GlyphAtlas& atlas() { return atlas_; }
    // Publishes new glyph images to the atlas textures.
    void apply() { atlas_.apply(); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    GlyphAtlas atlas_;
    FontMetrics metrics_;
};

} // namespace engine
