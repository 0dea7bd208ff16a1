/*
 * Builds a navigation screen from the data of a Screen_Content. CreateScreen instantiates the
 * screen template and hands the result its manager and content. AddElementsToParent places the
 * listed elements on a screen, getting each rectangle from ElementRect and passing it to
 * PostSetup, which wires up a grid list if the element contains one. The stacking also leaves the
 * heights taken at the top and bottom in middleTop and middleBottom, so MiddleTop and MiddleBottom
 * are meaningful once AddElementsToParent has run.
 */
#include "ui/screen_content.h"

#include "engine/assets/asset_fields.h"

#include "core/game_state.h"
#include "core/game_state_listener.h"
#include "core/scene_object_extension.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "ui/gamestate_navigation_screen.h"
#include "ui/rect_calculations.h"
#include "ui/screen_content_manager.h"
#include "ui/superscrollview.h"
#include "ui/superscrollview_gridlayout_list.h"
#include "ui/ui_templates.h"
#include "ui/viewer_templates.h"

#include <vector>

namespace {

// Depth given to a list; larger values lie farther back, so the 1500 below puts the background
// behind it.
constexpr float kListZ = 1000.0f;
// Behind a list's cells: the canvas is drawn after the meshes of the cells' pictures and tested
// against their depth, so whatever lies nearer than a picture covers it. The screen's background
// goes behind the list, its header and bars stay in front (and hide pictures scrolled under them).
constexpr float kBackgroundBehindListZ = 1500.0f;

// A grid list in the element shows the element's viewer.
void PostSetup(engine::RectTransform& rt, engine::Asset* viewer, GameState_Navigation_Screen& screen) {
    auto* list = rt.scene_object().get_component_in_children<SuperScrollView_GridLayout_List>(true);
    if (!list)
        return;
    // The cast gives null for a missing viewer and also for an asset of another class, so both end
    // in the branch below.
    auto* v = dynamic_cast<VariableDefinition_Viewer*>(viewer);
    // Without a viewer only the empty-list card shows, and presses go through to what is behind.
    if (!v) {
        if (list->SuperScrollView)
            list->SuperScrollView->scene_object().set_active(false);
        return;
    }
    list->transform().local_position.z = kListZ;
    if (screen.background) {
        screen.background->transform().local_position.z = kBackgroundBehindListZ;
        // Drawn with the cards, before the see-through parts of the pictures.
        std::vector<engine::Image*> images;
        screen.background->get_components_in_children<engine::Image>(images, true);
        for (engine::Image* i : images)
            i->material = Viewer_Templates::Backdrop();
    }
    list->SetupScrollView(v);
    // The list scrolls and takes presses only while its screen's state is active: a flow that enters
    // states of its own over the screen (the making steps) keeps the screen but not its list.
    if (GameState* state = screen.content ? screen.content->GameState() : nullptr) {
        engine::SceneObject* view = list->SuperScrollView ? &list->SuperScrollView->scene_object() : nullptr;
        if (view)
            GameState_Listener::Create(
                list->scene_object(), state, [view](GameState* s, GameState::EventType t) {
                    // Other events leave the view as it is. IsActive is read at the event, so one
                    // handler serves both entering and leaving.
                    if (t == GameState::EventType::Enter || t == GameState::EventType::Exit)
                        view->set_active(s->IsActive());
                });
    }
}

} // namespace

// The strings name the fields for the asset system, so changing one changes the asset format,
// while renaming the C++ member alone does not.
void ScreenElement_Base::describe(engine::AssetFields<ScreenElement_Base>& f) {
    f.field("Show", &ScreenElement_Base::Show);
    f.enumeration("Type", &ScreenElement_Base::Type,
                  {{"Other", ScreenElement_Type::Other},
                   {"Header", ScreenElement_Type::Header},
                   {"Details", ScreenElement_Type::Details},
                   {"Spacer", ScreenElement_Type::Spacer},
                   {"Viewer", ScreenElement_Type::Viewer}});
    f.field("Template", &ScreenElement_Base::Template);
    f.field("Viewer", &ScreenElement_Base::Viewer);
}

// Same fields as the base element plus Height, which stacked elements need; the stretched ones
// take their size from the parent.
void ScreenElement_TopOrBottom::describe(engine::AssetFields<ScreenElement_TopOrBottom>& f) {
    f.field("Show", &ScreenElement_TopOrBottom::Show);
    f.enumeration("Type", &ScreenElement_TopOrBottom::Type,
                  {{"Other", ScreenElement_Type::Other},
                   {"Header", ScreenElement_Type::Header},
                   {"Details", ScreenElement_Type::Details},
                   {"Spacer", ScreenElement_Type::Spacer},
                   {"Viewer", ScreenElement_Type::Viewer}});
    f.field("Template", &ScreenElement_TopOrBottom::Template);
    f.field("Viewer", &ScreenElement_TopOrBottom::Viewer);
    f.field("Height", &ScreenElement_TopOrBottom::Height);
}

// template_, middleTop and middleBottom are not described: the first is a direct override of
// TemplateName and the others are results of AddElementsToParent.
void Screen_Content::describe(engine::AssetFields<Screen_Content>& f) {
    using C = Screen_Content;
    f.field("template", &C::TemplateName);
    f.field("gameState", &C::gameState);
    f.field("top", &C::top);
    f.field("bottom", &C::bottom);
    f.field("Details", &C::Details);
    f.field("ShowBackButton", &C::ShowBackButton);
    f.field("ShowNextButton", &C::ShowNextButton);
    f.field("HideBackground", &C::HideBackground);
    f.field("Elements_Top", &C::Elements_Top);
    f.field("Elements_Bottom", &C::Elements_Bottom);
    f.field("Elements_Full", &C::Elements_Full);
    f.field("Elements_Middle", &C::Elements_Middle);
}

const engine::Prefab* Screen_Content::Template() const {
    if (template_)
        return template_;
    return TemplateName.empty() ? nullptr : UI_Templates::Find(TemplateName);
}

// Searches Elements_Top only and answers with the first element of that type, so a hidden Header
// followed by a shown one yields false, as does a Header listed just among the bottom elements.
bool Screen_Content::ShowOf(ScreenElement_Type type) const {
    for (const ScreenElement_TopOrBottom& e : Elements_Top)
        if (e.Type == type)
            return e.Show;
    return false;
}

GameState_Navigation_Screen* Screen_Content::CreateScreen(engine::SceneObject* parent,
                                                          Screen_Content_Manager* manager) {
    const engine::Prefab* t = Template();
    // The manager's template is the fallback both for an empty name and for a lookup that gives
    // null.
    if (!t && manager)
        t = manager->TemplateScreen;
    if (!t || !t->valid() || !parent)
        return nullptr;
    engine::SceneObject& o = t->instantiate(parent->scene(), parent);
    SceneObjectExtension::SetParent(o, parent);
    auto* screen = o.get_component<GameState_Navigation_Screen>();
    // A template without the screen component is of no use here, so the new instance is destroyed
    // rather than left under the parent.
    if (!screen) {
        o.destroy();
        return nullptr;
    }
    screen->Setup_GameState_Navigation_Screen(manager, this);
    return screen;
}

// Header and Details return rectangles the screen already has, while Other and Viewer instantiate
// a prefab under parent. A null result means there is nothing to place, which for a Spacer is the
// normal case.
engine::RectTransform* Screen_Content::ElementRect(ScreenElement_Type type, const std::string& templateName,
                                                   GameState_Navigation_Screen& screen,
                                                   Screen_Content_Manager* manager,
                                                   engine::SceneObject* parent) {
    const engine::Prefab* t = nullptr;
    switch (type) {
    case ScreenElement_Type::Header:
        return screen.Header();
    case ScreenElement_Type::Details:
        return screen.Details();
    case ScreenElement_Type::Spacer:
        return nullptr;
    case ScreenElement_Type::Other:
        t = templateName.empty() ? nullptr : UI_Templates::Find(templateName);
        break;
    case ScreenElement_Type::Viewer:
        t = manager ? manager->TemplateScrollView : nullptr;
        break;
    }
    if (!t || !t->valid() || !parent)
        return nullptr;
    engine::SceneObject& o = t->instantiate(parent->scene(), parent);
    return o.get_component<engine::RectTransform>();
}

void Screen_Content::AddElementsToParent(GameState_Navigation_Screen& screen,
                                         Screen_Content_Manager* manager) {
    engine::RectTransform* other = screen.Other();
    engine::SceneObject* otherObject = other ? &other->scene_object() : nullptr;
    // Restarting from the reserved height keeps repeated calls from adding up. With top 20 and
    // shown heights 100 and 50, the elements land at y -20 and -120 and middleTop ends at 170; a
    // hidden element takes no height.
    middleTop = top;
    for (const ScreenElement_TopOrBottom& e : Elements_Top) {
        if (!e.Show)
            continue;
        if (engine::RectTransform* rt = ElementRect(e.Type, e.Template, screen, manager, otherObject)) {
            SceneObjectExtension::SetParent(rt->scene_object(), otherObject);
            RectCalculations::SetAnchorAndPivot_FullWidth(*rt);
            RectCalculations::SetAnchorAndPivot_Top(*rt);
            // Zeroing has to come before the height and position are set, since it would wipe them
            // out.
            RectCalculations::SetOffsetAndSizeDeltaToZero(*rt);
            rt->set_size_with_current_anchors(engine::RectTransform::Axis::Vertical, e.Height);
            rt->set_anchored_position({0.0f, -middleTop});
            PostSetup(*rt, e.Viewer, screen);
        }
        // Added even when no rectangle was made: this is how a Spacer leaves its gap.
        middleTop += e.Height;
    }
    middleBottom = bottom;
    // Walks backwards so that the last listed element sits lowest and the list reads from top to
    // bottom. With bottom 10 and heights 60 then 40, the second lands at y 10, the first at 50,
    // and middleBottom ends at 110.
    for (auto it = Elements_Bottom.rbegin(); it != Elements_Bottom.rend(); ++it) {
        const ScreenElement_TopOrBottom& e = *it;
        if (!e.Show)
            continue;
        if (engine::RectTransform* rt = ElementRect(e.Type, e.Template, screen, manager, otherObject)) {
            SceneObjectExtension::SetParent(rt->scene_object(), otherObject);
            RectCalculations::SetAnchorAndPivot_FullWidth(*rt);
            RectCalculations::SetAnchorAndPivot_Bottom(*rt);
            RectCalculations::SetOffsetAndSizeDeltaToZero(*rt);
            rt->set_size_with_current_anchors(engine::RectTransform::Axis::Vertical, e.Height);
            rt->set_anchored_position({0.0f, middleBottom});
            PostSetup(*rt, e.Viewer, screen);
        }
        middleBottom += e.Height;
    }
    // Full elements ignore the stacked heights and cover the whole of Other, reserved areas
    // included.
    for (const ScreenElement_Base& e : Elements_Full) {
        if (!e.Show)
            continue;
        if (engine::RectTransform* rt = ElementRect(e.Type, e.Template, screen, manager, otherObject)) {
            SceneObjectExtension::SetParent(rt->scene_object(), otherObject);
            RectCalculations::SetAnchors_Full(*rt);
            PostSetup(*rt, e.Viewer, screen);
        }
    }
    // Middle elements hang under the screen's middle rectangle; a screen without one skips them.
    engine::RectTransform* middle = screen.Middle();
    for (const ScreenElement_Base& e : Elements_Middle) {
        if (!e.Show || !middle)
            continue;
        if (engine::RectTransform* rt =
                ElementRect(e.Type, e.Template, screen, manager, &middle->scene_object())) {
            SceneObjectExtension::SetParent(rt->scene_object(), &middle->scene_object());
            RectCalculations::SetAnchors_Full(*rt);
            PostSetup(*rt, e.Viewer, screen);
        }
    }
}

// Does nothing unless the state is set and belongs to a manager.
void Screen_Content::TestShow() {
    if (gameState && gameState->manager)
        gameState->Enter();
}

PLUMBIX_ASSET_CLASS(Screen_Content, ModalEvent)
