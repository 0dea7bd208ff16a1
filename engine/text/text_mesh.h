#pragma once
// 3D text: a TextLabel drawn as a Mesh of the object's MeshFilter and MeshRenderer (added when
// missing), one sub-mesh and one owned text material per atlas page. Positions are in the
// object's local units (the font size is in those units). After all updates the mesh follows
// the label: it is laid out again after a change and uploaded when its version moved on.
//
// Per-character access: force_mesh_update() lays out now; edit label().edit_geometry() (the
// characters and their quads) and call update_vertex_data() to put the edited vertices into
// the mesh. They stay until the text or a setting changes.
#include "engine/scene/component.h"
#include "engine/text/text_label.h"

#include <memory>
#include <vector>

namespace engine {

class FontLibrary;
class Material;
class Mesh;

class TextMesh : public Component {
public:
    TextMesh();
    ~TextMesh() override;

    TextLabel& label() { return label_; }
    const TextLabel& label() const { return label_; }
    void set_fonts(FontLibrary* fonts) { label_.set_fonts(fonts); }
    void set_text(std::string_view text) { label_.set_text(text); }

    // Lays out (when changed) and uploads now.
    void force_mesh_update();
    // Publishes edits of the label's geometry and uploads them now.
    void update_vertex_data();

    Mesh* mesh() const { return mesh_; }
    // The material of atlas page i (null before the page is used).
    Material* page_material(int i) const;
    // A colour multiplied into every glyph ("_Color" of the page materials).
    void set_tint(const Color& c);

protected:
    void on_create() override;
    void on_destroy() override;
    void late_update() override;
    bool wants_update() const override { return false; }

private:
    void upload();

    TextLabel label_;
    Mesh* mesh_ = nullptr; // owned by the MeshFilter
    std::vector<std::unique_ptr<Material>> materials_;
    std::vector<Material*> material_links_;
    std::vector<glm::vec3> positions_;
    std::vector<glm::vec2> uv_;
    std::vector<Color> colors_;
    std::vector<std::uint32_t> indices_;
    std::vector<int> quad_counts_;
    std::uint64_t uploaded_version_ = ~0ull;
    Color tint_ = Color::white();
};

} // namespace engine
