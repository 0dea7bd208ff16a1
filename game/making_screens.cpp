/*
 * Builds the templates of the making screens in code. Each prefab is a function that fills a given
 * root, drawing with sprites the constructor makes once and shares among the instances. Four
 * prefabs are registered with UI_Templates, the grid hands the item prefab to its list, and mixer
 * and choice cells reach the screens through the Template pointer of their definitions. The
 * functions capture this object and pass on plain pointers to its sprites and prefabs, so it must
 * outlive what is built from them.
 */
#include "making_screens.h"

#include "appearance/definition_material_color.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_values.h"
#include "data/definition.h"
#include "data/variabledefinition_viewer.h"
#include "engine/assets/asset_database.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_factory.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_text_field.h"

#include "appearance/slime_material_manager.h"
#include "game/making_cell.h"
#include "game/making_mixer_model.h"
#include "input/buttonaction.h"
#include "input/mybutton.h"
#include "input/mybutton_click_simple.h"
#include "making/definition_mixer.h"
#include "making/my_progress_bar.h"
#include "making/slime_ingredient_progressbar_next.h"
#include "making/variablefloat_button_interactable.h"
#include "ui/superscrollview.h"
#include "ui/superscrollview_cell.h"
#include "ui/superscrollview_gridlayout_list.h"
#include "ui/superscrollview_item.h"
#include "ui/ui_build.h"
#include "ui/variable_text_widgets.h"
#include <algorithm>
#include <cmath>

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using ui_build::child;
using ui_build::full;
using ui_build::image;
using ui_build::rect;

namespace {

constexpr Color kInk{0.33f, 0.22f, 0.45f, 1.0f};
constexpr int kCentre = engine::TextAlign::Midline | engine::TextAlign::Center;

engine::UILabel& text(SceneObject& o, engine::FontLibrary* fonts, float size, Color c, bool bold = false) {
    return ui_build::text(o, fonts, size, c, kCentre, bold);
}

// Behind a grid list (whose z is 1000): the canvas is drawn after the meshes of the cells' pictures
// and tested against their depth, so a card nearer than them would cover them.
constexpr float kBehindList = 1500.0f;
// How far a cell's picture stands in front of its card.
constexpr float kPictureDepth = 120.0f;
// A bowl or mixer model in its cell: its largest extent in canvas units, and how it is tipped and
// turned towards the viewer (degrees).
constexpr float kMixerFit = 210.0f;
constexpr float kMixerTilt = 18.0f;
constexpr float kMixerTurn = 155.0f;

// A soft white card over the whole parent, inset, with its shadow, at depth z.
void Card(SceneObject& root, const engine::Sprite& panel, const engine::Sprite& shadow, float inset,
          float z = 0.0f) {
    // With the inset of 24 used below, the shadow gets -2: it reaches 2 units past the parent
    // while the fill stays 24 inside, and it is then shifted 10 down. It is added before the fill
    // so that it lies beneath it.
    auto& s = child(root, "Shadow");
    full(s, inset - 26).set_anchored_position({0, -10});
    image(s, &shadow, Color(0.6f, 0.25f, 0.55f, 0.35f));
    auto& fill = child(root, "Card");
    full(fill, inset);
    image(fill, &panel, Color(1, 1, 1, 0.9f));
    // Shadow and fill share one depth, so a card pushed behind a list takes its shadow along.
    s.transform().local_position.z = fill.transform().local_position.z = z;
}

// One of the card's buttons: the interface's button template with an action.
void ActionButton(SceneObject& parent, ButtonAction* action, glm::vec2 anchor, glm::vec2 size) {
    // Looked up at each build rather than kept, so the button template has to be registered by the
    // time a card is instantiated. Without it the card simply has no button.
    const engine::Prefab* button = UI_Templates::Find("Button");
    if (!button || !button->valid())
        return;
    auto& b = button->instantiate(parent.scene(), &parent);
    rect(b, anchor, anchor, {0.5f, 0.5f}, size);
    if (auto* click = b.get_component<MyButton_Click_Simple>())
        click->buttonAction = action;
}

} // namespace

Making_Screens::Making_Screens(engine::Scene& scene, engine::AssetDatabase& assets, Global_Properties* global,
                               engine::FontLibrary* fonts, engine::SoundPlayer* sounds)
    : fonts_(fonts), sounds_(sounds) {
    (void)scene;
    Play = assets.get<ButtonAction>("BA - Play");
    Create = assets.get<ButtonAction>("BA - Create Slime");
    panel_ = engine::SpriteFactory::rounded_rect(56);
    pill_ = engine::SpriteFactory::rounded_rect(40);
    pillOff_ = engine::SpriteFactory::gradient(40, 80, Color(0.97f, 0.95f, 1.0f), Color(0.89f, 0.86f, 0.98f));
    fill_ = engine::SpriteFactory::gradient(40, 80, Color(1.0f, 0.62f, 0.79f), Color(0.95f, 0.36f, 0.62f));
    shadow_ = engine::SpriteFactory::soft_shadow(56, 36, 0.35f);
    // Nearly colourless from top to bottom, so a tint on the image gives the hue and the gradient
    // only adds the shading.
    drop_ = engine::SpriteFactory::gradient(64, 128, Color(1.0f, 1.0f, 1.0f), Color(0.78f, 0.76f, 0.84f));
    circle_ = engine::SpriteFactory::circle(128);

    collection_ = engine::Prefab("CollectionCard", [this](SceneObject& root) {
        // Anchored along the parent's bottom edge: a width of 0 means exactly the parent's width,
        // and the height is 200. The button centres lie 0.44 of the width apart, so two buttons of
        // 470 need a parent of about 1069 units; at 1080 the gap is 5.
        rect(root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 200});
        ActionButton(root, Play, {0.28f, 0.5f}, {470, 150});
        ActionButton(root, Create, {0.72f, 0.5f}, {470, 150});
    });

    // A grid cell: the pressed and selected card, the item's picture and its name.
    item_ = engine::Prefab("MakingItem", [this](SceneObject& root) {
        auto& main = rect(root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {320, 320});
        auto& cell = root.add_component<SuperScrollView_Cell>();
        auto& face = child(root, "Cell");
        full(face);
        auto& shadow = child(face, "Shadow");
        full(shadow, -14).set_anchored_position({0, -8});
        image(shadow, shadow_.get(), Color(0.6f, 0.25f, 0.55f, 0.3f));
        auto& bg = child(face, "Background");
        full(bg);
        auto& bgImage = image(bg, panel_.get(), Color::white(), true);
        auto& button = root.add_component<engine::Button>();
        button.target_graphic = &bgImage;
        auto& container = child(face, "Container");
        // In a cell 320 high this box is 280 high and, after the shift, runs from 38 to 318 above
        // the bottom edge, with its centre at 178. The name strip takes 10 to 80, so a picture
        // should stay near the middle of the box to keep clear of it.
        full(container, 20).set_anchored_position({0, 18});
        // The picture's meshes stand in front of the card (the canvas is depth tested against them).
        container.transform().local_position.z = -kPictureDepth;
        auto& name = child(face, "Text");
        rect(name, {0, 0}, {1, 0}, {0.5f, 0}, {-24, 70}, {0, 10});
        auto& label = text(name, fonts_, 34, kInk, true);
        auto& item = root.add_component<SuperScrollView_Item>();
        // The pictures are made in canvas units: the item does not scale its container.
        item.objectType = SuperScrollView_Item::ObjectType::Rect;
        item.mainRect = &main;
        item.cellButton = &button;
        item.cellImage = &bgImage;
        item.itemContainer = &container;
        item.textDescription = &label;
        item.sounds = sounds_;
        cell.layout = &item;
    });

    grid_ = engine::Prefab("MakingGrid", [this](SceneObject& root) {
        full(root);
        // Larger z is farther away: the card at 1500 lies behind the list at 1000, whose pictures
        // come 120 nearer, to about 880.
        Card(root, *panel_, *shadow_, 24, kBehindList);
        auto& view = SuperScrollView::Create(root.scene(), &root, {1000, 480});
        // Stretching replaces the size given at creation. The margin of 36 keeps the list 12 units
        // inside the card's own 24.
        full(view.scene_object(), 36);
        auto& list = view.scene_object().add_component<SuperScrollView_GridLayout_List>();
        list.SuperScrollView = &view;
        // One prefab fills all five roles, so no role is left without a template; headers and
        // adders look like items.
        list.Item = list.Rect = list.Header = list.SubHeader = list.Adder = &item_;
    });

    // The pour card: how to pour and the bar of the amount; the screen binds it to its ingredient and
    // the header's Next button.
    pour_ = engine::Prefab("MakingPour", [this](SceneObject& root) {
        full(root);
        Card(root, *panel_, *shadow_, 24);
        auto& hint = child(root, "Hint");
        rect(hint, {0, 1}, {1, 1}, {0.5f, 1}, {-80, 90}, {0, -40});
        text(hint, fonts_, 44, kInk, true).set_text("按住碗, 慢慢倒进去");
        auto& bar = child(root, "Bar");
        auto& main = rect(bar, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {820, 72}, {0, 60});
        auto& bg = child(bar, "Background");
        auto& bgRect = full(bg);
        image(bg, pillOff_.get(), Color::white());
        auto& fill = child(bar, "Fill");
        // Anchor and pivot both sit on the bar's left end, so a wider fill grows to the right and
        // its start stays put. The first size is a square as high as the bar.
        auto& fillRect = rect(fill, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {72, 72});
        image(fill, fill_.get(), Color::white());
        // The drag handle of adjustable ingredients: a soft white knob with a pink heart, centred on the
        // bar's end of the fill; shown by the bar when its ingredient can be adjusted.
        auto& handle = child(bar, "Handle");
        // At 112 against the bar's 72, the handle stands out 20 units above and below it.
        auto& handleRect = rect(handle, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {112, 112});
        auto& handleShadow = child(handle, "Shadow");
        full(handleShadow, -18).set_anchored_position({0, -8});
        image(handleShadow, shadow_.get(), Color(0.6f, 0.25f, 0.55f, 0.4f));
        auto& knob = child(handle, "Knob");
        full(knob);
        auto& knobImage = image(knob, circle_.get(), Color::white(), true);
        auto& heart = child(knob, "Centre");
        full(heart, 30);
        image(heart, circle_.get(), Color(0.98f, 0.45f, 0.68f));
        auto& shine = child(knob, "Highlight");
        rect(shine, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {38, 22}, {-16, 26});
        image(shine, circle_.get(), Color(1, 1, 1, 0.7f));
        auto& drag = handle.add_component<MyButton>(&knobImage, &main, &handleRect);
        drag.colorPressed = Color(1.0f, 0.9f, 0.96f, 1.0f);
        auto& progress = root.add_component<MyProgressBar>();
        progress.rectMain = &main;
        progress.rectBG = &bgRect;
        progress.rectFill = &fillRect;
        progress.handle = &drag;
        // This component and the progress bar come first because the last one takes pointers to
        // both. The null sources remain until the screen binds its ingredient and button.
        auto& next = root.add_component<VariableFloat_Button_Interactable>(nullptr);
        root.add_component<Slime_Ingredient_ProgressBar_Next>(nullptr, &next, &progress);
    });

    // A glossy drop: soft shadow, the tinted body shaded from the top, the rainbow's dots and a highlight.
    choice_ = engine::Prefab("MakingChoice", [this](SceneObject& root) {
        full(root);
        auto& shadow = child(root, "Shadow");
        rect(shadow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {190, 120}, {0, -62});
        image(shadow, shadow_.get(), Color(0.45f, 0.2f, 0.45f, 0.35f));
        auto& drop = child(root, "Drop");
        rect(drop, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {170, 170});
        auto& cell = root.add_component<Making_Cell>();
        cell.body = &image(drop, drop_.get(), Color::white());
        // Passed by address, not copied: GiveCellTemplates fills the list later in the
        // constructor, and the cell sees the filled one.
        cell.palette = &palette_;
        constexpr int kDots = 6;
        for (int i = 0; i < kDots; ++i) {
            // Six dots, 60 degrees apart on a circle of radius 48. For i = 1 the angle is about
            // 1.047, which puts the dot at (24, 41.6). Neighbouring centres are 48 apart and the
            // dots 52 wide, so they overlap by 4; their outer edge at 74 stays inside the drop's
            // radius of 85.
            const float a = 6.2831853f * static_cast<float>(i) / kDots;
            auto& dot = child(drop, "Rainbow");
            rect(dot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {52, 52},
                 {48 * std::cos(a), 48 * std::sin(a)});
            cell.rainbow.push_back(&image(dot, circle_.get(), Color::white()));
            // Hidden at first, so a cell that is not a rainbow shows the plain drop.
            dot.set_active(false);
        }
        // Added after the dots, so the highlights also lie over a rainbow.
        auto& glow = child(drop, "Highlight");
        rect(glow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {64, 40}, {-30, 44});
        image(glow, circle_.get(), Color(1, 1, 1, 0.6f));
        auto& spark = child(drop, "Spark");
        rect(spark, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {18, 18}, {8, 58});
        image(spark, circle_.get(), Color(1, 1, 1, 0.85f));
    });

    // Read once and captured by the prefab below. Without the variable the card still shows its
    // field, but typing is stored nowhere.
    VariableString* name = global && global->Variables ? global->Variables->String_Slime_Name : nullptr;
    name_ = engine::Prefab("MakingName", [this, name](SceneObject& root) {
        full(root);
        Card(root, *panel_, *shadow_, 24);
        auto& hint = child(root, "Hint");
        rect(hint, {0, 1}, {1, 1}, {0.5f, 1}, {-80, 90}, {0, -44});
        text(hint, fonts_, 44, kInk, true).set_text("给你的粘液起个名字");
        auto& box = child(root, "Field");
        rect(box, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {820, 120}, {0, 60});
        image(box, pill_.get(), Color(0.95f, 0.93f, 1.0f), true);
        auto& field = box.add_component<engine::UITextField>();
        field.build(fonts_, 56, kInk);
        field.set_placeholder("粘液的名字");
        field.model().set_character_limit(24);
        // Searched for at build time, because it must come from the scene the card is placed in.
        field.events = root.scene().find_component<engine::EventSystem>(true);
        if (!name)
            return;
        root.add_component<VariableString_Input>(name, &field.model());
        // Writing only a differing text breaks the circle between field and variable: text that
        // came from the variable equals it and is not written back.
        field.model().on_changed = [name](const std::string& typed) {
            if (name->Value() != typed)
                name->Value(typed);
        };
    });

    // The order matters. GiveCellTemplates also walks the mixers and gives the plain drop to
    // definitions without a template, so the models have to be assigned first; the other way
    // round, every mixer would appear as a drop.
    GiveMixerTemplates(global);
    GiveCellTemplates(global);
    // item_ and choice_ are left out because they are reached by pointer, from the grid and from
    // the definitions, and not by name.
    registration_ = std::make_unique<UI_Templates::Registration>(
        std::vector<const engine::Prefab*>{&collection_, &grid_, &pour_, &name_});
}

// Defined here, where Making_Mixer_Model is a complete type, as unique_ptr needs for deleting it.
Making_Screens::~Making_Screens() = default;

void Making_Screens::GiveMixerTemplates(Global_Properties* global) {
    const Global_Viewers* viewers = global ? global->Viewers : nullptr;
    const Slime_Material_Manager* materials = global ? global->SlimeMaterialManager : nullptr;
    if (!viewers || !viewers->Mixers)
        return;
    for (Definition* d : viewers->Mixers->Definitions()) {
        auto* mixer = dynamic_cast<Definition_Mixer*>(d);
        // Entries of another type are passed over and may still get the drop later; a template
        // that is already set is kept.
        if (!mixer || mixer->Template)
            continue;
        // Glossy whatever the finish: the clear one draws without depth, under the cell's card.
        const Slime_Material_Variation* material = materials ? &materials->Mixer_And_Bowl_Glossy : nullptr;
        // Model and prefab are each held by unique_ptr, so the plain pointers taken from them stay
        // valid when the vectors grow in later rounds.
        mixerModels_.push_back(std::make_unique<Making_Mixer_Model>(*mixer));
        const Making_Mixer_Model* model = mixerModels_.back().get();
        mixerCells_.push_back(std::make_unique<engine::Prefab>(
            "MakingMixer", [this, model, material, viewers](SceneObject& root) {
                full(root);
                // The drop's soft shadow under the model.
                auto& shadow = child(root, "Shadow");
                rect(shadow, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {230, 90}, {0, -92});
                image(shadow, shadow_.get(), Color(0.45f, 0.2f, 0.45f, 0.35f));
                // Fitted into the cell's picture area, its bottom on the shadow, turned a little to show
                // its side.
                const glm::vec3 lo = model->BoundsMin(), hi = model->BoundsMax();
                // The largest side decides the scale, so the proportions are kept. A box 2 wide,
                // 1.4 high and 1.5 deep gives 210 / 2 = 105, hence a height of 147 units. The
                // lower limit of 0.001 avoids dividing by zero for a model without size.
                const float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
                const float scale = kMixerFit / std::max(extent, 1e-3f);
                auto& stage = child(root, "Stage");
                // The height is centred on the stage, whose own scale does not affect its own
                // position, so the shift is multiplied by scale: heights 0 to 1.4 at scale 105
                // give -73.5.
                stage.transform().local_position = {0.0f, -0.5f * (hi.y + lo.y) * scale, 0.0f};
                stage.transform().set_local_euler_angles({kMixerTilt, kMixerTurn, 0.0f});
                stage.transform().local_scale = glm::vec3(scale);
                auto& body = child(stage, "Model");
                // Width and depth are centred on the child, in model units, because the stage
                // scales them. This puts the vertical axis of the turn through the middle of the
                // model; centring them on the stage instead would leave an off-centre model
                // swinging around that axis.
                body.transform().local_position = {-0.5f * (hi.x + lo.x), 0.0f, -0.5f * (hi.z + lo.z)};
                model->Build(body, material, viewers->Bowl_Colors, viewers->Mixer_Colors, false);
            }));
        mixer->Template = mixerCells_.back().get();
    }
}

void Making_Screens::GiveCellTemplates(Global_Properties* global) {
    const Global_Viewers* viewers = global ? global->Viewers : nullptr;
    if (!viewers)
        return;
    // The palette comes from the first colour viewer alone, in its order, without the entry named
    // White and without definitions that are not colours.
    if (viewers->Slime_Color_1)
        for (Definition* d : viewers->Slime_Color_1->Definitions())
            if (auto* c = dynamic_cast<Definition_Material_Color*>(d); c && c->name != "White")
                palette_.push_back(c);
    // Viewers may be null. A definition listed in two of them gets the drop at the first and is
    // skipped at the second, and the mixers given a model above are skipped too. All the others
    // share the single choice_ prefab, so a change to it shows in each of these lists.
    for (VariableDefinition_Viewer* v :
         {viewers->Slime_Color_1, viewers->Slime_Color_2, viewers->Slime_Color_3, viewers->Slime_Type,
          viewers->Slime_Color_Type, viewers->Mixers, viewers->Decorations_Colors, viewers->Decorations_Type,
          viewers->Decorations_Material})
        if (v)
            for (Definition* d : v->Definitions())
                if (!d->Template)
                    d->Template = &choice_;
}
