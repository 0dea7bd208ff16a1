#pragma once
// A text and its settings, laid out on demand into per-character quads. The model behind UI
// labels and 3D text (TextMesh); it draws nothing itself.
//
//   label.set_text("<b>Hello</b>");      // marks pending changes (equal text does not)
//   label.rebuild();                     // lays out now when something changed
//   auto q = label.edit_geometry().quad(0);  q[0].position.y += 2;
//   label.update_vertex_data();          // publishes the edit (version() moves on)
//
// Edited vertices stay until the next rebuild, which happens only after a real change. A
// consumer keeps the version() it last took and takes the geometry again when it differs; an
// unchanged label costs nothing per frame.
#include "engine/text/text_geometry.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class FontLibrary;

class TextLabel {
public:
    explicit TextLabel(FontLibrary* fonts = nullptr) : fonts_(fonts) {}

    // The fonts must outlive the label.
    void set_fonts(FontLibrary* fonts);
    FontLibrary* fonts() const { return fonts_; }

    const std::string& text() const { return text_; }
    void set_text(std::string_view text);

    const TextSettings& settings() const { return settings_; }
    void set_settings(const TextSettings& settings);
    void set_font_size(float size);
    void set_style(int style);    // TextStyle flags
    void set_alignment(int code); // an unknown code is reported and ignored
    void set_character_spacing(float hundredths_of_em);
    void set_line_spacing(float hundredths_of_em);
    void set_wrapping(bool wrap);
    void set_rich_text(bool rich);
    void set_color(const Color& color);
    void set_rect(glm::vec2 min, glm::vec2 size);

    // Something changed that the geometry does not show yet.
    bool has_pending_changes() const { return dirty_; }
    // Lays out when there are pending changes; true when it did.
    bool rebuild();

    const TextGeometry& geometry() const { return geometry_; }
    // The geometry for editing vertices; hand edits back with update_vertex_data().
    TextGeometry& edit_geometry() { return geometry_; }
    void update_vertex_data() { ++version_; }

    // Moves on at every rebuild and update_vertex_data.
    std::uint64_t version() const { return version_; }

    // Laid out first when needed.
    float preferred_width();
    float preferred_height();
    // Where a caret before the byte offset of the text stands: the pen on that line's baseline.
    glm::vec2 caret_position(std::size_t byte_offset);

private:
    template <typename T> void change(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        dirty_ = true;
    }

    FontLibrary* fonts_ = nullptr;
    std::string text_;
    TextSettings settings_;
    TextLayout layout_;
    TextGeometry geometry_;
    bool dirty_ = true;
    std::uint64_t version_ = 0;
};

} // namespace engine
