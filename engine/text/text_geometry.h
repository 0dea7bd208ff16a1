#pragma once
// What a text layout produces: per-character records and, per atlas page, the quads of the
// visible characters. Callers may move, recolour or hide vertices and hand them back
// (TextLabel::update_vertex_data); a renderer draws each page's vertices as quads with the page's
// texture and the text material.
#include "engine/core/color.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

namespace engine {

class Texture2D;

struct TextVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color;
};

struct TextCharacter {
    char32_t character = 0;
    std::uint32_t source_index = 0; // byte offset of the character in the label's text
    bool visible = false;           // has a quad (spaces and control characters have none)
    bool missing = false;           // no face has the glyph: drawn as a missing-glyph box
    bool bold = false;
    int material_index = -1; // page of the atlas, index into TextGeometry::meshes
    int vertex_index = -1;   // first of its four vertices in that page's vertex array
    int line = 0;
    float size = 0.0f;
    Color color;
    glm::vec2 origin{0.0f}; // pen position on the baseline
    float advance = 0.0f;
};

struct TextLine {
    int first_character = 0;
    int character_count = 0;
    float baseline = 0.0f;
    float ascender = 0.0f, descender = 0.0f; // above and below the baseline (descender ≤ 0)
    float width = 0.0f;                      // without trailing spaces
};

// The vertices of one atlas page: four per visible character, in the order lower left, upper
// left, upper right, lower right; triangles (0, 1, 2) and (2, 3, 0) of each quad.
struct TextMeshData {
    const Texture2D* texture = nullptr;
    std::vector<TextVertex> vertices;
    int quad_count() const { return static_cast<int>(vertices.size() / 4); }
};

struct TextGeometry {
    std::vector<TextCharacter> characters;
    std::vector<TextLine> lines;
    std::vector<TextMeshData> meshes;       // indexed by material index; some may be empty
    glm::vec2 ink_min{0.0f}, ink_max{0.0f}; // bounds of the drawn glyph outlines
    float preferred_width = 0.0f;           // widest line laid out without wrapping
    float preferred_height = 0.0f;          // height of the lines as wrapped

    // The four vertices of a visible character (empty for an invisible one).
    std::span<TextVertex> quad(int character) {
        const TextCharacter& c = characters[character];
        if (!c.visible)
            return {};
        return std::span<TextVertex>(meshes[c.material_index].vertices).subspan(c.vertex_index, 4);
    }
    int visible_count() const {
        int n = 0;
        for (const TextCharacter& c : characters)
            n += c.visible;
        return n;
    }
};

} // namespace engine
