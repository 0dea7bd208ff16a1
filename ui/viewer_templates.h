#pragma once
// The templates of the grid lists, built in code with generated art: the grid list itself (a
// scroll view with its empty-list card), and its grid items: header, subheader, adder, item (a
// soft card whose picture is the definition's cell, scaled with the card) and flat item (for
// definitions whose template is a rectangle). While the object lives the templates are found by
// name ("GridList", "Viewer_Header", "Viewer_SubHeader", "Viewer_Adder", "Viewer_Item",
// "Viewer_FlatItem").
#include "engine/scene/prefab.h"
#include "ui/ui_templates.h"

#include <memory>

namespace engine {
class FontLibrary;
class Material;
class SoundPlayer;
class Sprite;
} // namespace engine

class Viewer_Templates {
public:
    // The side of the square an item's picture is made for; pictures scale with the item.
    static constexpr float kPictureSize = 340.0f;
    // How far in front of its card an item's picture stands.
    static constexpr float kPictureDepth = 400.0f;
    // Degrees the picture is tipped towards the viewer, so that the light falls on its top.
    static constexpr float kPictureTilt = 40.0f;

    // The cards behind pictures are drawn before the see-through parts of the pictures (clear slimes,
    // jar glass) and the rest of the canvas after them: the canvas, drawn after opaque meshes and
    // tested against their depth only, would otherwise cover the see-through parts.
    static constexpr int kBackdropQueue = 2900;
    // The canvas material of that early pass, while a set of these templates lives; else null.
    static const engine::Material* Backdrop() { return current_; }

    // Without fonts the labels stay empty; sounds plays "Button" on presses (none: silent).
    Viewer_Templates(engine::FontLibrary* fonts, engine::SoundPlayer* sounds);
    ~Viewer_Templates();

    const engine::Prefab& GridList() const { return grid_; }
    const engine::Prefab& Header() const { return header_; }
    const engine::Prefab& SubHeader() const { return subHeader_; }
    const engine::Prefab& Adder() const { return adder_; }
    const engine::Prefab& Item() const { return item_; }
    const engine::Prefab& FlatItem() const { return flat_; }

private:
    engine::FontLibrary* fonts_;
    engine::SoundPlayer* sounds_;
    std::unique_ptr<engine::Material> backdrop_;
    std::unique_ptr<engine::Sprite> card_, shadow_, pill_, circle_;
    static inline const engine::Material* current_ = nullptr;
    engine::Prefab header_, subHeader_, adder_, item_, flat_, grid_;
    std::unique_ptr<UI_Templates::Registration> registration_;
};
