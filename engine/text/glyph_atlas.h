#pragma once
// Pages of glyph images packed in shelves. Each page is an RGBA8 texture (white, the value in
// alpha) of a fixed size; a glyph that does not fit on the last page opens a new one. Pages live
// as long as the atlas.
#include "engine/render/texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct AtlasRect {
    int page = -1;                           // -1: no image
    int x = 0, y = 0, width = 0, height = 0; // pixels, y from the bottom row
};

class GlyphAtlas {
public:
    explicit GlyphAtlas(int page_size = 1024, int padding = 1);

    // Copies a width × height single-channel image (rows top to bottom, pitch bytes apart).
    // False when it is larger than a page.
    bool add(int width, int height, std::span<const std::uint8_t> values, int pitch, AtlasRect& out);

    int page_size() const { return page_size_; }
    int page_count() const { return static_cast<int>(pages_.size()); }
    Texture2D& page(int i) { return *pages_[i].texture; }
    const Texture2D& page(int i) const { return *pages_[i].texture; }

    // Publishes the pages written since the last call (one texture version per changed page).
    void apply();

private:
    struct Page {
        std::unique_ptr<Texture2D> texture;
        int shelf_y = 0, shelf_height = 0, cursor_x = 0; // the open shelf
        bool dirty = false;
    };
    Page& open_page();

    int page_size_;
    int padding_;
    std::vector<Page> pages_;
};

} // namespace engine
