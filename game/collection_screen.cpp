/*
 * Builds the collection's templates, its bar and the managers that run it. The constructor first
 * puts the cell templates, viewer templates and bar into the scene, which owns them from then on,
 * and this object keeps plain pointers to two of them. Then, given a registry, it creates the
 * state manager for the two cell looks and one object carrying the other managers. Each manager
 * gets its fields before its Listen call. The bar itself is only described here: its prefab's
 * builder makes the objects when the bar is instantiated.
 */
#include "game/collection_screen.h"

#include "core/game_state.h"
#include "core/game_state_manager.h"
#include "core/global_defaults.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "data/variabledefinition_viewer_manager.h"
#include "engine/assets/asset_database.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_owned.h"
#include "engine/text/text_settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_factory.h"
#include "engine/widgets/ui_label.h"
#include "game/collection_flow.h"
#include "input/buttonaction.h"
#include "input/mybutton_click_simple.h"
#include "making/sequence_step.h"
#include "ui/slimecell_templates.h"
#include "ui/slimemanager_delete.h"
#include "ui/slimemanager_viewers.h"
#include "ui/ui_templates.h"
#include "ui/viewer_templates.h"
#include "ui/viewer_widgets.h"

#include <string>
#include <vector>

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;

namespace {

constexpr Color kInk{0.33f, 0.22f, 0.45f, 1.0f};

// One point serves as both anchors and the pivot, so pos is the distance between matching points
// of parent and child: anchor {1, 0.5} with pos {-30, 0} puts the right edge 30 units inside the
// parent's right edge. An existing RectTransform is reused, so the object doesn't get a second
// one.
RectTransform& place(SceneObject& o, glm::vec2 anchor, glm::vec2 size, glm::vec2 pos) {
    auto* rt = o.get_component<RectTransform>();
    if (!rt)
        rt = &o.add_component<RectTransform>();
    rt->set_anchors(anchor, anchor);
    rt->set_pivot(anchor);
    rt->set_size_delta(size);
    rt->set_anchored_position(pos);
    return *rt;
}

// Anchors on opposite corners with a zero size delta make the rectangle follow its parent's size.
// Callers that want a margin or an overhang set the offsets afterwards, since this call would
// reset the size.
RectTransform& full(SceneObject& o) {
    auto* rt = o.get_component<RectTransform>();
    if (!rt)
        rt = &o.add_component<RectTransform>();
    rt->set_anchors({0, 0}, {1, 1});
    rt->set_size_delta({0, 0});
    return *rt;
}

// The label is no raycast target, so a press on a button's title reaches the button behind it.
// Wrapping is off to keep counts and titles on one line.
engine::UILabel& label(SceneObject& o, engine::FontLibrary* fonts, float size, Color c) {
    auto& t = o.add_component<engine::UILabel>();
    t.set_fonts(fonts);
    t.label().set_font_size(size);
    t.label().set_alignment(engine::TextAlign::Midline | engine::TextAlign::Center);
    t.label().set_wrapping(false);
    t.label().set_style(engine::TextStyle::Bold);
    t.color = c;
    t.raycast_target = false;
    return t;
}

} // namespace

// The bar over the collection's grid: the count pill on the left, the switches and delete all on
// the right. Found by name while it lives.
struct Collection_Screen::Bar {
    // The prefab's builder captures this Bar and hands out raw pointers to both sprites, so the
    // Bar must keep its address and outlive what is built from it. Members are destroyed in
    // reverse order: the registration goes first, while the prefab it points at still exists.
    std::unique_ptr<engine::Sprite> pill, shadow;
    engine::Prefab prefab;
    std::unique_ptr<UI_Templates::Registration> registration;

    Bar(Global_Properties* global, engine::AssetDatabase& assets, engine::FontLibrary* fonts,
        engine::SoundPlayer* sounds) {
        pill = engine::SpriteFactory::rounded_rect(44);
        shadow = engine::SpriteFactory::soft_shadow(44, 24, 0.35f);
        // Results are pushed without a filter, which keeps each action at the index of its width
        // in the builder below. Adding or moving a name means changing widths in step.
        std::vector<ButtonAction*> actions;
        for (const char* n : {"BA - Collection Columns", "BA - Cells Slime", "BA - Cells Jar",
                              "BA - Delete Selected Slime", "BA - Collection Delete All"})
            actions.push_back(assets.get<ButtonAction>(n));
        VariableDefinition_Viewer* viewer =
            global && global->Viewers ? global->Viewers->Slimes_Play : nullptr;
        VariableInt* max = global && global->Variables ? global->Variables->Int_MaxItems : nullptr;
        // The builder runs after this constructor has returned, so the actions and pointers are
        // captured by value; only the sprites are reached through this.
        prefab =
            engine::Prefab("CollectionBar", [this, actions, viewer, max, fonts, sounds](SceneObject& root) {
                full(root);
                auto& count = root.scene().create_object("Count", &root);
                place(count, {0, 0.5f}, {210, 88}, {30, 0});
                auto& shade = root.scene().create_object("Shadow", &count);
                // The shadow overhangs the pill by 16 at each side, 22 at the min edge and 10 at
                // the max edge: around a pill of 210 by 88 it measures 242 by 120.
                full(shade).set_offset_min({-16, -22});
                shade.get_component<RectTransform>()->set_offset_max({16, 10});
                auto& shadeImage = shade.add_component<engine::Image>();
                shadeImage.sprite = shadow.get();
                shadeImage.type = engine::Image::Type::Sliced;
                shadeImage.color = Color(0.62f, 0.3f, 0.62f, 0.35f);
                shadeImage.raycast_target = false;
                auto& fill = root.scene().create_object("Fill", &count);
                full(fill);
                auto& fillImage = fill.add_component<engine::Image>();
                fillImage.sprite = pill.get();
                fillImage.type = engine::Image::Type::Sliced;
                fillImage.raycast_target = false;
                auto& text = root.scene().create_object("Text", &count);
                full(text);
                // The text, viewer and limit are assigned before Listen, so the counter is
                // complete when it starts to follow the viewer. The viewer and the limit may be
                // null here if the registry lacks their groups.
                auto& counter = count.add_component<Viewer_Count_Text>();
                counter.text = &label(text, fonts, 40, kInk);
                counter.viewer = viewer;
                counter.maxCount = max;
                counter.Listen();
                // Right to left: delete all, delete the selected slime, jars, bare slimes, columns.
                float x = -30;
                // The widths are in the order of actions, while the loop places from the last to
                // the first. Delete all (190) has its right edge at -30, the next button at -30 -
                // 190 - 14 = -234, then -368 and -502, and the columns button (150) at -636.
                const float widths[] = {150, 120, 120, 120, 190};
                // The index is signed so that the countdown can pass 0 and end the loop; an
                // unsigned one would wrap round.
                for (int i = static_cast<int>(actions.size()) - 1; i >= 0; --i) {
                    const float w = widths[i];
                    auto& b = root.scene().create_object("Button", &root);
                    place(b, {1, 0.5f}, {w, 88}, {x, 0});
                    x -= w + 14;
                    auto& bg = b.add_component<engine::Image>();
                    bg.type = engine::Image::Type::Sliced;
                    auto& title = root.scene().create_object("Title", &b);
                    full(title);
                    auto& t = label(title, fonts, 36, kInk);
                    auto& button = b.add_component<engine::Button>();
                    button.target_graphic = &bg;
                    // The click component is made without an action and gets it in the next step,
                    // when the button, image and title it works on are already known to it.
                    auto& click = b.add_component<MyButton_Click_Simple>(
                        nullptr, MyButton_Click_Simple::Parts{&button, &bg, nullptr, &t, sounds});
                    click.ChangeButtonAction(actions[static_cast<std::size_t>(i)]);
                }
            });
        // The registration holds the address of the member prefab, so it is made after the prefab
        // has been assigned. The Bar lives behind a unique_ptr, which keeps that address fixed
        // when ownership passes to the scene.
        registration =
            std::make_unique<UI_Templates::Registration>(std::vector<const engine::Prefab*>{&prefab});
    }
};

Collection_Screen::Collection_Screen(engine::Scene& scene, engine::AssetDatabase& assets,
                                     Global_Properties* global, engine::FontLibrary* fonts,
                                     engine::SoundPlayer* sounds) {
    // The scene keeps the cells because the registry's defaults point straight at their slime and
    // jar members.
    SlimeCell_Templates* cells =
        engine::keep_in_scene(scene, "Cell Templates", std::make_unique<SlimeCell_Templates>(global, fonts));
    // Only empty slots are filled, so a template already set in the registry wins over the built
    // one.
    if (global && global->Defaults) {
        if (!global->Defaults->Template_Slime)
            global->Defaults->Template_Slime = &cells->slime;
        if (!global->Defaults->Template_Jar)
            global->Defaults->Template_Jar = &cells->jar;
    }
    // This is made before the test for the registry, so GridList has a template to return even
    // when global is null.
    viewerTemplates_ =
        engine::keep_in_scene(scene, "Viewer Templates", std::make_unique<Viewer_Templates>(fonts, sounds));
    bar_ =
        engine::keep_in_scene(scene, "Collection Bar", std::make_unique<Bar>(global, assets, fonts, sounds));
    if (!global)
        return;

    // Small slimes are bare until the player switches to jars.
    if (global->GameStates && global->GameStates->SlimeCell_Slime && global->GameStates->SlimeCell_Jar)
        scene.create_object("SlimeCell_States")
            .add_component<GameState_Manager>(std::vector<GameState*>{global->GameStates->SlimeCell_Slime,
                                                                      global->GameStates->SlimeCell_Jar},
                                              global->GameStates->SlimeCell_Slime);

    auto& managers = scene.create_object("Collection");
    // The three slime viewers share the column and jar managers. Missing ones are left out, so the
    // managers receive a list without nulls, possibly an empty one.
    std::vector<VariableDefinition_Viewer*> slimeViewers;
    if (global->Viewers) {
        for (VariableDefinition_Viewer* v :
             {global->Viewers->Slimes_Play, global->Viewers->Slimes_Record, global->Viewers->Slimes_Gift})
            if (v)
                slimeViewers.push_back(v);
        // This manager takes all the viewers of the group, not just the slime ones collected
        // above.
        auto& viewers = managers.add_component<VariableDefinition_Viewer_Manager>();
        viewers.viewers = global->Viewers->All();
        viewers.Listen();
    }
    auto& columns = managers.add_component<SlimeManager_ViewerColumns>();
    columns.global = global;
    columns.viewers = slimeViewers;
    columns.Listen();
    auto& jars = managers.add_component<SlimeManager_ViewerJars>();
    jars.global = global;
    jars.viewers = slimeViewers;
    jars.Listen();
    auto& current = managers.add_component<SlimeManager_Slime>();
    current.global = global;
    current.Listen();
    managers.add_component<SlimeManager_Delete>(global);
    auto& flow = managers.add_component<Collection_Flow>(global);
    // Steps without a state can't affect the grid and are skipped. A state used by two steps is
    // listed twice, which is harmless to the result: both listeners compute the same answer.
    for (const Sequence_Step* step : assets.all<Sequence_Step>())
        if (step->GameState)
            flow.makingStates.push_back(step->GameState);
    // This has to follow the loop, because states added later would get no listener.
    flow.ListenToMaking();
}

// The templates and the bar belong to the scene, so destroying this object frees neither of them.
Collection_Screen::~Collection_Screen() = default;

// The reference is into the templates kept by the scene and is valid as long as those are.
const engine::Prefab& Collection_Screen::GridList() const {
    return viewerTemplates_->GridList();
}
