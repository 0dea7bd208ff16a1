/*
 * Turns characters into distance-field glyphs in an atlas, on demand, using FreeType. The
 * constructor opens the faces in the set's order and takes the line metrics from the first one
 * that loads. After that, glyph() picks a face and a weight, has render() fill the atlas, and
 * caches the result per character and weight. Font failures do not throw here: they leave fewer
 * faces or a glyph without an image. Measures are stored as fractions of the em, so a caller
 * multiplies them by its text size.
 */
#include "engine/text/font_library.h"

#include "engine/core/log.h"
#include "engine/text/font_set.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <filesystem>
#include <unordered_map>

namespace engine {

namespace {

std::uint64_t cache_key(char32_t c, bool bold) {
    // The low bit holds the weight: 'A' (65) gives 130 for regular and 131 for bold. Widening
    // before the shift keeps the top bit of the character.
    return (static_cast<std::uint64_t>(c) << 1) | (bold ? 1u : 0u);
}

} // namespace

struct FontLibrary::Impl {
    struct Slot {
        FontSet::Face desc;
        FT_Face regular = nullptr;
        FT_Face bold = nullptr;
    };
    FT_Library library = nullptr;
    std::vector<Slot> slots; // loaded faces only, in the set's order
    std::unordered_map<std::uint64_t, Glyph> cache;
    Glyph missing_none; // returned when no face is loaded

    ~Impl() {
        // Faces are closed before the library, because FT_Done_FreeType frees the faces still open
        // and their handles would then dangle.
        for (Slot& s : slots) {
            if (s.bold)
                FT_Done_Face(s.bold);
            if (s.regular)
                FT_Done_Face(s.regular);
        }
        if (library)
            FT_Done_FreeType(library);
    }

    // Opens one face at raster size, or logs and returns null. A family name is searched for among
    // the faces of the file first; desc.Index is the fallback. The caller owns the result.
    FT_Face open(const FontSet::Face& desc, const std::string& path, bool by_family) {
        std::error_code ec;
        if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
            Log::error("FONT FILE MISSING " + desc.Name + ": " + (path.empty() ? "(no path)" : path));
            return nullptr;
        }
        FT_Face face = nullptr;
        if (by_family && !desc.Family.empty()) {
            FT_Face probe = nullptr;
            // Index -1 opens the file only to learn how many faces it holds.
            if (FT_New_Face(library, path.c_str(), -1, &probe) == 0) {
                FT_Long n = probe->num_faces;
                FT_Done_Face(probe);
                // Stops at the first match and closes the others at once, so at most one face
                // stays open.
                for (FT_Long i = 0; i < n && !face; ++i) {
                    FT_Face f = nullptr;
                    if (FT_New_Face(library, path.c_str(), i, &f) != 0)
                        continue;
                    if (f->family_name && desc.Family == f->family_name)
                        face = f;
                    else
                        FT_Done_Face(f);
                }
                if (!face)
                    Log::error("FONT FAMILY NOT IN FILE " + desc.Family + ": " + path + ", using face " +
                               std::to_string(desc.Index));
            }
        }
        if (!face && FT_New_Face(library, path.c_str(), by_family ? desc.Index : 0, &face) != 0) {
            Log::error("FONT FILE UNREADABLE " + desc.Name + ": " + path);
            return nullptr;
        }
        // A bitmap-only font cannot be set to an arbitrary size and has no outline to embolden.
        if (!FT_IS_SCALABLE(face)) {
            Log::error("FONT NOT SCALABLE " + desc.Name + ": " + path);
            FT_Done_Face(face);
            return nullptr;
        }
        // Width 0 means the same as the height. The divisions by kRasterSize elsewhere rely on
        // this size being set.
        FT_Set_Pixel_Sizes(face, 0, kRasterSize);
        return face;
    }

    FT_Face face_of(const Glyph& g) const {
        const Slot& s = slots[g.face];
        // A glyph index is valid only in the face it came from, and a synthetic bold glyph carries
        // the regular face's index.
        return g.synthetic_bold || !g.bold_face ? s.regular : s.bold;
    }

    // Renders glyph g (face, index and boldness chosen) into the atlas.
    void render(Glyph& g, GlyphAtlas& atlas) {
        FT_Face face = face_of(g);
        // Embedded bitmaps are refused so that a scalable face yields its outline.
        if (FT_Load_Glyph(face, g.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
            return;
        FT_GlyphSlot slot = face->glyph;
        FT_Pos strength = 0;
        if (g.synthetic_bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
            // One 24th of the em in 1/64 pixel units: an em of 48 pixels is 3072 units, giving
            // 128, or 2 pixels.
            strength = FT_MulFix(face->units_per_EM, face->size->metrics.y_scale) / 24;
            FT_Outline_Embolden(&slot->outline, strength);
        }
        // Set before the blank check, so a space still moves the pen. The added strength makes
        // room for the thicker strokes.
        g.advance = (slot->advance.x + strength) / 64.0f / kRasterSize;
        if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0)
            return; // blank
        // Rasterised first, then turned into a field ("bsdf"): unlike the outline field, this
        // stays clean where contours overlap, as emboldened strokes of complex glyphs do.
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 ||
            FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0)
            return;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY)
            return;
        // Covers whole rows including padding; pitch is passed along because a row may be longer
        // than its width.
        std::span<const std::uint8_t> values(bm.buffer, static_cast<std::size_t>(bm.rows) * bm.pitch);
        if (!atlas.add(static_cast<int>(bm.width), static_cast<int>(bm.rows), values, bm.pitch, g.rect)) {
            Log::error("GLYPH TOO LARGE FOR THE ATLAS " + std::to_string(g.index));
            return;
        }
        // The bitmap includes the spread around the shape, so these extents describe a quad larger
        // than the visible ink.
        g.left = slot->bitmap_left / float(kRasterSize);
        g.top = slot->bitmap_top / float(kRasterSize);
        g.width = bm.width / float(kRasterSize);
        g.height = bm.rows / float(kRasterSize);
    }
};

FontLibrary::FontLibrary(const FontSet& set, int atlas_page_size)
    : impl_(std::make_unique<Impl>()), atlas_(atlas_page_size) {
    if (FT_Init_FreeType(&impl_->library) != 0) {
        Log::error("FREETYPE DID NOT START");
        // Null makes the destructor skip the library; with no slots, glyph() returns missing_none.
        impl_->library = nullptr;
        return;
    }
    // Must be set before the first glyph is rendered. render() ends up in "bsdf", since its glyph
    // is already a bitmap when the field is requested.
    FT_Int spread = kSpread;
    FT_Property_Set(impl_->library, "sdf", "spread", &spread);
    FT_Property_Set(impl_->library, "bsdf", "spread", &spread);
    for (const FontSet::Face& desc : set.Faces) {
        Impl::Slot s;
        s.desc = desc;
        s.regular = impl_->open(desc, desc.Path, true);
        // A face that fails is dropped, so face numbers count loaded faces: if the first of three
        // fails, the second becomes face 0.
        if (!s.regular)
            continue;
        // If the bold file fails, bold stays null and glyph() emboldens the regular outline.
        if (!desc.BoldPath.empty())
            s.bold = impl_->open(desc, desc.BoldPath, true);
        impl_->slots.push_back(std::move(s));
    }
    if (impl_->slots.empty()) {
        Log::error("NO FONT LOADED: text shows no glyphs");
        return;
    }
    FT_Face primary = impl_->slots.front().regular;
    // Face metrics are in font units: an ascender of 900 with 1000 units per em gives 0.9.
    float em = static_cast<float>(primary->units_per_EM);
    metrics_.ascender = primary->ascender / em;
    metrics_.descender = primary->descender / em;
    metrics_.line_height = primary->height / em;
    // Cap height is measured as the top of 'H' above the baseline; without that glyph the default
    // stays.
    FT_UInt h = FT_Get_Char_Index(primary, 'H');
    if (h && FT_Load_Glyph(primary, h, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0)
        metrics_.cap_height = primary->glyph->metrics.horiBearingY / 64.0f / kRasterSize;
}

FontLibrary::~FontLibrary() = default;

int FontLibrary::loaded_faces() const {
    return static_cast<int>(impl_->slots.size());
}

const std::string& FontLibrary::face_name(int face) const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return face >= 0 && face < loaded_faces() ? impl_->slots[face].desc.Name : none;
}

// The returned reference stays valid as the cache grows, because unordered_map does not move its
// elements and nothing here erases them.
const Glyph& FontLibrary::glyph(char32_t c, bool bold) {
    auto key = cache_key(c, bold);
    auto it = impl_->cache.find(key);
    if (it != impl_->cache.end())
        return it->second;
    if (impl_->slots.empty())
        return impl_->missing_none;

    Glyph g;
    auto pick = [&](bool preferred_only) {
        for (int i = 0; i < loaded_faces() && !g.found; ++i) {
            const Impl::Slot& s = impl_->slots[i];
            if (preferred_only && !s.desc.prefers(c))
                continue;
            if (FT_UInt index = FT_Get_Char_Index(s.regular, c)) {
                g.found = true;
                g.face = i;
                g.index = index;
            }
        }
    };
    // Faces that prefer the character go first, then all of them in order. Once one is found, the
    // second pass does nothing.
    pick(true);
    pick(false);
    if (!g.found)
        g.face = 0, g.index = 0; // the first face's missing-glyph box
    const Impl::Slot& s = impl_->slots[g.face];
    if (bold) {
        // The bold file when it has the glyph too, else the regular outline emboldened.
        FT_UInt bold_index = s.bold && g.found ? FT_Get_Char_Index(s.bold, c) : 0;
        // A bold file lacking the character gives way to the emboldened regular outline. If no
        // face has the character, the bold file of face 0 supplies its own box, index 0.
        g.bold_face = s.bold && (bold_index != 0 || !g.found);
        g.synthetic_bold = !g.bold_face;
        if (g.bold_face)
            g.index = bold_index;
    }
    impl_->render(g, atlas_);
    // Cached even if rendering failed, so a bad glyph is not tried again on each request.
    return impl_->cache.emplace(key, g).first->second;
}

float FontLibrary::kerning(const Glyph& left, const Glyph& right) {
    // Pair values exist only within one font file. A negative face is turned away before face_of
    // would index the slots with it.
    if (left.face < 0 || left.face != right.face || left.bold_face != right.bold_face)
        return 0.0f;
    FT_Face face = impl_->face_of(left);
    if (!FT_HAS_KERNING(face))
        return 0.0f;
    FT_Vector k{0, 0};
    if (FT_Get_Kerning(face, left.index, right.index, FT_KERNING_UNSCALED, &k) != 0)
        return 0.0f;
    // Unscaled values are font units: -100 with 1000 units per em gives -0.1, which moves the
    // right glyph closer.
    return k.x / static_cast<float>(face->units_per_EM);
}

} // namespace engine
