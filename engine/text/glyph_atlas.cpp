/*
 * Packs glyph images into texture pages along shelves, left to right and from the bottom up. Only
 * the last page takes new images. add() writes into that page's pixels and marks it dirty, and
 * apply() has to follow before the texture shows them.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

GlyphAtlas::GlyphAtlas(int page_size, int padding)
    : page_size_(page_size < 16 ? 16 : page_size), padding_(padding) {}

GlyphAtlas::Page& GlyphAtlas::open_page() {
    Page p;
    p.texture = std::make_unique<Texture2D>(page_size_, page_size_);
    p.texture->name = "Glyph Atlas " + std::to_string(pages_.size());
    p.texture->wrap = WrapMode::Clamp;
    p.texture->filter = FilterMode::Bilinear;
    // White everywhere, so bilinear filtering at glyph borders only blends the alpha.
    auto px = p.texture->pixels();
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = px[i + 1] = px[i + 2] = 255, px[i + 3] = 0;
    p.shelf_y = padding_;
    p.cursor_x = padding_;
    p.dirty = true;
    pages_.push_back(std::move(p));
    return pages_.back();
}

bool GlyphAtlas::add(int width, int height, std::span<const std::uint8_t> values, int pitch, AtlasRect& out) {
    // Padding is counted on both sides, so an image that passes is sure to fit on a fresh page and
    // the page opened below needs no second test.
    if (width <= 0 || height <= 0 || width + 2 * padding_ > page_size_ || height + 2 * padding_ > page_size_)
        return false;
    Page* page = pages_.empty() ? &open_page() : &pages_.back();
    // With 1024-pixel pages, padding 1 and the cursor at 1000, a 40-pixel image needs 1041 and
    // moves to the next shelf, which starts above the tallest image of this one.
    if (page->cursor_x + width + padding_ > page_size_) { // next shelf
        page->shelf_y += page->shelf_height + padding_;
        page->shelf_height = 0;
        page->cursor_x = padding_;
    }
    // Opening a page may move the page array, so the pointer is taken anew.
    if (page->shelf_y + height + padding_ > page_size_)
        page = &open_page();
    out.page = static_cast<int>(pages_.size()) - 1;
    out.x = page->cursor_x;
    out.y = page->shelf_y;
    out.width = width;
    out.height = height;
    page->cursor_x += width + padding_;
    page->shelf_height = std::max(page->shelf_height, height);

    auto px = page->texture->pixels();
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* src = values.data() + static_cast<std::size_t>(row) * pitch;
        int y = out.y + height - 1 - row; // texture rows run bottom to top
        std::uint8_t* dst = px.data() + (static_cast<std::size_t>(y) * page_size_ + out.x) * 4;
        for (int x = 0; x < width; ++x)
            dst[x * 4 + 3] = src[x];
    }
    page->dirty = true;
    return true;
}

void GlyphAtlas::apply() {
    for (Page& p : pages_)
        if (p.dirty)
            p.texture->apply(), p.dirty = false;
}

} // namespace engine
