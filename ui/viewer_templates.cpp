/*
 * Builds the grid list and its item kinds as prefabs out of generated sprites. The constructor
 * makes the shared material and sprites first, then the builder functions that refer to them, and
 * last registers the prefabs by name. The item builders lay out their root, call grid_item to wire
 * cell, button and item together, and hang labels and pictures on the item. Pictures made of
 * meshes also get a Picture_Fit, which keeps them scaled to their item and hides them near the
 * edge of the list's window. The builders use pointers into the Viewer_Templates object, so it has
 * to outlive what they build.
 */
#include "ui/viewer_templates.h"
#include "ui/ui_build.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_factory.h"
#include "engine/widgets/ui_label.h"
#include "ui/superscrollview.h"
#include "ui/superscrollview_cell.h"
#include "ui/superscrollview_gridlayout_list.h"
#include "ui/superscrollview_gridlayout_settings.h"
#include "ui/superscrollview_item.h"
#include "ui/viewer_widgets.h"

#include <algorithm>
#include <vector>

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using ui_build::child;
using ui_build::full;
using ui_build::image;
using ui_build::rect;

namespace {

constexpr Color kInk{0.33f, 0.22f, 0.45f, 1.0f};
constexpr Color kPink{1.0f, 0.45f, 0.66f, 1.0f};
constexpr Color kLilac{0.93f, 0.90f, 1.0f, 1.0f};

// Scales the item's picture with the item: the pictures are made for a square of kPictureSize.
// The picture's meshes are not clipped by the list's mask as its cards are: a picture whose middle
// part (kClipShare of its item's square) reaches past the list's window is hidden until it is back inside.
// Runs after the scroll view has placed (and zoomed) its cells.
class Picture_Fit : public engine::Component {
public:
    static constexpr float kClipShare = 0.8f;

    RectTransform* mainRect = nullptr;
    SceneObject* picture = nullptr;
    int late_order() const override { return SuperScrollView::kLateOrder + 1; }

protected:
    bool wants_update() const override { return false; }
    void late_update() override {
        if (!mainRect || !picture)
            return;
        // The shorter side decides, so the picture also fits an item that is not square: 170 by
        // 200 gives 170 / 340 = 0.5. A negative size counts as 0. Only the picture's own scale is
        // written; its offset and its depth in front of the card stay as built.
        const glm::vec2 size = mainRect->size();
        const float s = std::max(0.0f, std::min(size.x, size.y)) / Viewer_Templates::kPictureSize;
        picture->transform().local_scale = glm::vec3(s);
        // This component sits on the item's root and not on the picture, so hiding the picture
        // does not stop it from being shown again later.
        const bool inside = InsideWindow();
        if (picture->active_self() != inside)
            picture->set_active(inside);
    }

private:
    // Seen along the view direction, the middle of the item's square lies inside the window.
    bool InsideWindow() {
        // Looked up until a scroll view is found, then kept. Without a view or a mask the picture
        // counts as inside.
        if (!view_)
            view_ = scene_object().get_component_in_parent<SuperScrollView>();
        const RectTransform* window = view_ ? view_->maskRect : nullptr;
        if (!window)
            return true;
        // Corners 0 and 2 are diagonally opposite; min and max of the two give a proper box even
        // when an axis is mirrored.
        const auto w = window->world_corners();
        const glm::vec2 wMin = glm::min(glm::vec2(w[0]), glm::vec2(w[2]));
        const glm::vec2 wMax = glm::max(glm::vec2(w[0]), glm::vec2(w[2]));
        const auto p = mainRect->world_corners();
        const glm::vec2 centre = (glm::vec2(p[0]) + glm::vec2(p[2])) * 0.5f;
        // An item 340 wide gives 340 * 0.5 * 0.8 = 136, so it may stick out of the window by 170 -
        // 136 = 34 on a side before its picture is hidden.
        const glm::vec2 half = glm::abs(glm::vec2(p[2]) - glm::vec2(p[0])) * (0.5f * kClipShare);
        return centre.x - half.x >= wMin.x && centre.x + half.x <= wMax.x && centre.y - half.y >= wMin.y &&
               centre.y + half.y <= wMax.y;
    }
    SuperScrollView* view_ = nullptr;
};

// One line, not a raycast target.
engine::UILabel& text(SceneObject& o, engine::FontLibrary* fonts, float size, Color c, int align,
                      bool bold = false) {
    auto& t = ui_build::text(o, fonts, size, c, align, bold, false);
    // Labels lie over the graphic that takes the presses, so they must not catch them.
    t.raycast_target = false;
    return t;
}

constexpr int kCentre = engine::TextAlign::Midline | engine::TextAlign::Center;
constexpr int kLeft = engine::TextAlign::Midline | engine::TextAlign::Left;

// The parts every grid item has: the cell, its rectangle, the pressed graphic and the button.
SuperScrollView_Item& grid_item(SceneObject& root, SuperScrollView_Item::ItemType type,
                                SuperScrollView_Item::ObjectType objectType, engine::Image& pressed,
                                engine::SoundPlayer* sounds) {
    auto& cell = root.add_component<SuperScrollView_Cell>();
    auto& button = root.add_component<engine::Button>();
    button.target_graphic = &pressed;
    auto& item = root.add_component<SuperScrollView_Item>();
    item.type = type;
    item.objectType = objectType;
    // Read from the root, so callers lay out the root before they call this.
    item.mainRect = root.get_component<RectTransform>();
    item.cellButton = &button;
    item.cellImage = &pressed;
    item.sounds = sounds;
    cell.CellIdentifier = root.name();
    cell.layout = &item;
    return item;
}

// A soft card with a shadow under it; its fill takes the presses and the item's colours.
engine::Image& card(SceneObject& root, const engine::Sprite* fill, const engine::Sprite* shadow, float inset,
                    const engine::Material* backdrop) {
    auto& s = child(root, "Shadow");
    // The shadow reaches 14 units further out than the card on each side and is moved down by 8: a
    // card inset of 12 gives the shadow -2, so it sticks out of the root by 2.
    full(s, inset - 14).set_anchored_position({0, -8});
    image(s, shadow, Color(0.62f, 0.3f, 0.62f, 0.4f)).material = backdrop;
    auto& f = child(root, "Card");
    full(f, inset);
    engine::Image& i = image(f, fill, Color::white(), true);
    i.material = backdrop;
    return i;
}

} // namespace

Viewer_Templates::Viewer_Templates(engine::FontLibrary* fonts, engine::SoundPlayer* sounds)
    : fonts_(fonts), sounds_(sounds) {
    backdrop_ = std::make_unique<engine::Material>(engine::Canvas::ui_shader());
    backdrop_->name = "Viewer Backdrop";
    backdrop_->RenderQueue = kBackdropQueue;
    // The newest set of templates provides the material that Backdrop() returns.
    current_ = backdrop_.get();
    card_ = engine::SpriteFactory::rounded_rect(48);
    shadow_ = engine::SpriteFactory::soft_shadow(48, 30, 0.4f);
    pill_ = engine::SpriteFactory::gradient(40, 80, Color(1.0f, 0.62f, 0.79f), Color(0.97f, 0.42f, 0.66f));
    circle_ = engine::SpriteFactory::circle(128);

    const auto headerItem = [this](SceneObject& root, float size, float inset) {
        rect(root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {1080, 110});
        // Fully transparent, yet a raycast target: a header shows no card but its button still
        // needs a graphic to be pressed on.
        auto& back = image(root, nullptr, Color(1, 1, 1, 0), true);
        auto& item = grid_item(root, SuperScrollView_Item::ItemType::Header,
                               SuperScrollView_Item::ObjectType::Rect, back, sounds_);
        auto& bar = child(root, "Accent");
        rect(bar, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, size}, {inset, 0});
        image(bar, pill_.get(), kPink);
        auto& title = child(root, "Title");
        full(title);
        // Leaves 20 units after the bar, which is 14 wide: with an inset of 40 the bar ends at 54
        // and the title begins at 74.
        title.get_component<RectTransform>()->set_offset_min({inset + 34, 0});
        item.textDescription = &text(title, fonts_, size, kInk, kLeft, true);
    };
    header_ = engine::Prefab("Viewer_Header", [headerItem](SceneObject& root) { headerItem(root, 58, 40); });
    subHeader_ =
        engine::Prefab("Viewer_SubHeader", [headerItem](SceneObject& root) { headerItem(root, 44, 60); });

    adder_ = engine::Prefab("Viewer_Adder", [this](SceneObject& root) {
        rect(root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {340, 340});
        auto& fill = card(root, card_.get(), shadow_.get(), 12, backdrop_.get());
        auto& item = grid_item(root, SuperScrollView_Item::ItemType::Adder,
                               SuperScrollView_Item::ObjectType::Rect, fill, sounds_);
        auto& disc = child(root, "Plus");
        rect(disc, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150}, {0, 30});
        image(disc, circle_.get(), kLilac);
        auto& glyph = child(disc, "Glyph");
        full(glyph);
        text(glyph, fonts_, 110, kPink, kCentre, true).set_text("+");
        auto& label = child(root, "Text");
        // The width is relative to the stretched anchors: -40 leaves 20 free on both sides, so 300
        // of the adder's 340.
        rect(label, {0, 0}, {1, 0}, {0.5f, 0}, {-40, 70}, {0, 26});
        item.textDescription = &text(label, fonts_, 40, kInk, kCentre, true);
    });

    // Both kinds are rectangles to the grid item: the grid item's own rule would scale a picture of
    // two units across, while the cells' pictures are made in canvas units for kPictureSize.
    const auto pictureItem = [this](SceneObject& root, bool fit) {
        rect(root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {kPictureSize, kPictureSize});
        auto& fill = card(root, card_.get(), shadow_.get(), 10, backdrop_.get());
        auto& item = grid_item(root, SuperScrollView_Item::ItemType::Item,
                               SuperScrollView_Item::ObjectType::Rect, fill, sounds_);
        // The item's colour (the theme's, from its definition) softened to a pastel, with a sheen
        // over the top: a soft glossy tile.
        auto& soft = child(root, "Soft");
        full(soft, 10);
        // The soft layer and the sheen need the backdrop material as much as the card does: drawn
        // with the rest of the canvas they would cover the see-through parts of the picture.
        image(soft, card_.get(), Color(1, 1, 1, 0.5f)).material = backdrop_.get();
        auto& sheen = child(root, "Sheen");
        // Covers the top 45 percent of the tile, shortened by the same 14 units that it is moved
        // down, so its lower edge stays at 0.55: in a tile of 340 it runs from 187 up to 326.
        rect(sheen, {0, 0.55f}, {1, 1}, {0.5f, 1}, {-40, -14}, {0, -14});
        image(sheen, card_.get(), Color(1, 1, 1, 0.28f)).material = backdrop_.get();
        auto& pictures = child(root, "Items");
        if (!fit) {
            // A flat picture follows the card's size through its anchors, so it gets no
            // Picture_Fit.
            full(pictures, 10);
        } else {
            // Keeps the fixed size the pictures are made for, since Picture_Fit does the scaling;
            // raised by 16, away from the name at the bottom.
            rect(pictures, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {kPictureSize, kPictureSize}, {0, 16});
            // The picture's meshes stand in front of the card (the canvas is depth tested against them).
            pictures.transform().local_position.z = -kPictureDepth;
            pictures.transform().set_local_euler_angles({-kPictureTilt, 0.0f, 0.0f});
            auto& fit = root.add_component<Picture_Fit>();
            fit.mainRect = item.mainRect;
            fit.picture = &pictures;
        }
        item.itemContainer = &pictures;
        auto& label = child(root, "Name");
        rect(label, {0, 0}, {1, 0}, {0.5f, 0}, {-48, 56}, {0, 20});
        item.textDescription = &text(label, fonts_, 36, kInk, kCentre, true);
        auto& badge = child(root, "New");
        rect(badge, {1, 1}, {1, 1}, {1, 1}, {96, 52}, {-18, -18});
        image(badge, pill_.get(), Color::white());
        auto& badgeText = child(badge, "Text");
        full(badgeText);
        text(badgeText, fonts_, 30, Color::white(), kCentre, true).set_text("新");
        // The badge, like the coins below, starts hidden; the item is given a pointer to each.
        badge.set_active(false);
        item.newLabel = &badge;
        auto& coins = child(root, "Coins");
        rect(coins, {0, 1}, {0, 1}, {0, 1}, {150, 56}, {18, -18});
        image(coins, pill_.get(), Color(1.0f, 0.85f, 0.35f, 1.0f));
        auto& cost = child(coins, "Cost");
        full(cost);
        item.textCost = &text(cost, fonts_, 32, kInk, kCentre, true);
        coins.set_active(false);
        item.unlock_Coins = &coins;
    };
    item_ = engine::Prefab("Viewer_Item", [pictureItem](SceneObject& root) { pictureItem(root, true); });
    flat_ = engine::Prefab("Viewer_FlatItem", [pictureItem](SceneObject& root) { pictureItem(root, false); });

    grid_ = engine::Prefab("GridList", [this](SceneObject& root) {
        full(root);
        // Created with a size of zero, then stretched over the root by the next call.
        SuperScrollView& view = SuperScrollView::Create(root.scene(), &root, {0, 0});
        full(view.scene_object());
        auto& list = root.add_component<SuperScrollView_GridLayout_List>();
        list.SuperScrollView = &view;
        // These are addresses of members, so a list refers to the prefabs of this very object and
        // not to ones found by name.
        list.Header = &header_;
        list.SubHeader = &subHeader_;
        list.Adder = &adder_;
        list.Item = &item_;
        list.Rect = &flat_;
        // The empty-list card, shown while the viewer has no items.
        auto& empty = child(root, "Empty");
        full(empty);
        auto& cardObject = child(empty, "Card");
        rect(cardObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {820, 460});
        // No picture stands in front of this card, so it takes no backdrop material. It is
        // decoration only and must not catch presses, though card() makes its fill a raycast
        // target.
        card(cardObject, card_.get(), shadow_.get(), 0, nullptr).raycast_target = false;
        auto& icon = child(cardObject, "Icon");
        rect(icon, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {160, 160}, {0, -130});
        image(icon, circle_.get(), kLilac);
        auto& glyph = child(icon, "Glyph");
        full(glyph);
        text(glyph, fonts_, 86, kPink, kCentre, true).set_text("✿");
        auto& line = child(cardObject, "Text");
        rect(line, {0, 0}, {1, 0}, {0.5f, 0}, {-80, 160}, {0, 60});
        list.blankMessage = &text(line, fonts_, 46, kInk, kCentre);
        list.blankMessage->label().set_wrapping(true);
        list.blankMessage->set_text(SuperScrollView_GridLayout_Settings().BlankMessage);
        // The switch sits on the parent and turns the child card on and off, so it never
        // deactivates its own object.
        auto& active = empty.add_component<Viewer_Empty_Active>();
        active.activateIfEmpty = &cardObject;
        list.empty = &active;
    });

    // Comes last, when all six prefabs are built. The member is also declared last, so it is
    // destroyed first, while the prefabs it points to still exist.
    registration_ = std::make_unique<UI_Templates::Registration>(
        std::vector<const engine::Prefab*>{&grid_, &header_, &subHeader_, &adder_, &item_, &flat_});
}

Viewer_Templates::~Viewer_Templates() {
    // Clears the pointer only if it is this object's own: a set created later has put its material
    // there, and that one must stay.
    if (current_ == backdrop_.get())
        current_ = nullptr;
}
