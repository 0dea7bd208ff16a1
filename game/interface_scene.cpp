/*
 * Builds the interface in one pass of the constructor. The templates come first, because later
 * parts take pointers to their sprites and prefabs; then the interface camera, the canvas with its
 * layers, and the safe-area fit. Last come the managers for screens, windows, tabs and states,
 * which need the navigation object from the registry. The list of tab actions ties these together:
 * it gives the tab bar its buttons and width, and its states decide the order of the screens and
 * so the starting state.
 */
#include "game/interface_scene.h"

#include "engine/scene/scene_owned.h"

#include "core/game_event.h"
#include "core/game_event_listener.h"
#include "core/game_state.h"
#include "core/game_state_manager.h"
#include "core/global_game_events.h"
#include "core/global_groups.h"
#include "core/global_properties.h"
#include "core/scene_object_extension.h"
#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/text/font_library.h"
#include "engine/text/font_set.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/collection_screen.h"
#include "input/buttonaction.h"
#include "sim/game_cameras.h"
#include "sim/iphonex_centerworld.h"
#include "ui/gamestate_locationmover.h"
#include "ui/gamestate_navigation.h"
#include "ui/gamestate_navigation_screen.h"
#include "ui/iphonex_safearea.h"
#include "ui/modal_animation.h"
#include "ui/modal_bg.h"
#include "ui/modal_window_content.h"
#include "ui/modal_window_manager.h"
#include "ui/render_layers.h"
#include "ui/screen_content.h"
#include "ui/screen_content_manager.h"
#include "ui/screen_templates.h"

#include <algorithm>

namespace {

// This adds a RectTransform without looking for one, so it is meant for objects just created.
engine::RectTransform& full_rect(engine::SceneObject& o) {
    auto& rt = o.add_component<engine::RectTransform>();
    rt.set_anchors({0, 0}, {1, 1});
    rt.set_size_delta({0, 0});
    return rt;
}

} // namespace

Interface_Scene::Interface_Scene(engine::Scene& scene, engine::AssetDatabase& assets,
                                 Global_Properties* global, GameCameras& cameras,
                                 iPhoneX_CenterWorld* centerWorld, engine::SoundPlayer* sounds,
                                 bool withFonts) {
    // Fonts are optional: without the flag or the font set, fonts_ is left as it was and is passed
    // on like that to the templates and the collection.
    if (withFonts)
        if (auto* set = assets.get<engine::FontSet>("Fonts_Default"))
            fonts_ = engine::keep_in_scene(scene, "Interface Fonts", std::make_unique<engine::FontLibrary>(*set));
    // The scene keeps the templates because the images and managers below hold plain addresses of
    // their sprites and prefabs.
    templates_ = engine::keep_in_scene(scene, "Interface Templates", std::make_unique<Screen_Templates>(fonts_, sounds));
    templates_->Back = assets.get<ButtonAction>("BA - Back");
    templates_->Next = assets.get<ButtonAction>("BA - Next");
    templates_->Close = assets.get<ButtonAction>("BA - Close");
    templates_->Play = assets.get<ButtonAction>("BA - Play");
    // The collection's templates and managers, before any screen is made.
    collection_ = std::make_unique<Collection_Screen>(scene, assets, global, fonts_, sounds);
    // An action that isn't found is dropped, so the bar closes up instead of leaving a gap: its
    // width is worked out from the size of this list.
    std::vector<ButtonAction*> tabActions;
    for (const char* n :
         {"BA - Tab Slimes", "BA - Tab Gifts", "BA - Tab Orders", "BA - Tab Plumbixer", "BA - Tab Store"})
        if (ButtonAction* a = assets.get<ButtonAction>(n))
            tabActions.push_back(a);

    // The interface camera sees only the interface layers, and the game camera no longer does.
    auto& camObject = scene.create_object("Camera_UI");
    camObject.transform().local_position = {0.0f, 0.0f, -1000.0f};
    camera_ = &camObject.add_component<engine::Camera>();
    camera_->orthographic = true;
    camera_->orthographic_size = 960.0f;
    // The interface is drawn over the game's picture, which clearing the colour here would wipe
    // out.
    camera_->clear_color = false;
    camera_->depth = 10.0f;
    camera_->far_clip = 3100.0f;
    // Each layer is one bit of the mask: were the two layers 5 and 8, it would be 32 + 256 = 288.
    // The same mask is then taken out of the game camera's, so these layers aren't drawn twice.
    camera_->culling_mask = (1u << RenderLayers::UI) | (1u << RenderLayers::Modal);
    if (cameras.Camera_Game)
        cameras.Camera_Game->culling_mask &= ~camera_->culling_mask;
    cameras.Camera_UI = camera_;

    auto& canvasObject = scene.create_object("Canvas");
    // The layer has to be one of those in the camera's mask above, or the canvas would not be
    // seen.
    canvasObject.set_layer(RenderLayers::UI);
    canvasObject.add_component<engine::RectTransform>();
    auto& scaler = canvasObject.add_component<engine::CanvasScaler>();
    auto& canvas = canvasObject.add_component<engine::Canvas>();
    canvas.camera = camera_;
    // Room before the canvas for the 3D pictures of windows, which stand in front of their panels.
    canvas.plane_distance = 600.0f;
    scene.create_object("EventSystem").add_component<engine::EventSystem>();

    // ScreenFit is the rectangle the safe area adjusts, so the screens and the tab bar stand
    // inside it. The dimmer and the windows hang directly from the canvas and are not confined by
    // it.
    auto& fit = scene.create_object("ScreenFit", &canvasObject);
    auto& fitRect = full_rect(fit);
    auto& screensParent = scene.create_object("Screens", &fit);
    full_rect(screensParent);
    auto& barObject = scene.create_object("LocationBar", &fit);
    auto& barRect = barObject.add_component<engine::RectTransform>();
    // Anchor and pivot are both at the bottom centre, so the bar sits 40 units above the lower
    // edge and grows upwards and to both sides when its size is set at the end.
    barRect.set_anchors({0.5f, 0}, {0.5f, 0});
    barRect.set_pivot({0.5f, 0});
    barRect.set_anchored_position({0, 40});
    auto& barCard = scene.create_object("Card", &barObject);
    // The card stretches with the bar and overhangs it by 26 at the sides and 22 above and below.
    // For five tabs the bar is 944 by 176, which makes the card 996 by 220.
    auto& cardRect = full_rect(barCard);
    cardRect.set_offset_min({-26, -22});
    cardRect.set_offset_max({26, 22});
    auto& cardShadow = scene.create_object("Shadow", &barCard);
    auto& shadowRect = full_rect(cardShadow);
    shadowRect.set_offset_min({-30, -40});
    shadowRect.set_offset_max({30, 24});
    auto& shadowImage = cardShadow.add_component<engine::Image>();
    shadowImage.sprite = &templates_->Shadow();
    shadowImage.type = engine::Image::Type::Sliced;
    shadowImage.color = engine::Color(0.6f, 0.25f, 0.55f, 0.45f);
    // The shadow reaches beyond the card, and as a raycast target it would catch presses meant for
    // the screen around the bar.
    shadowImage.raycast_target = false;
    auto& cardFill = scene.create_object("Fill", &barCard);
    full_rect(cardFill);
    auto& cardImage = cardFill.add_component<engine::Image>();
    cardImage.sprite = &templates_->Panel();
    cardImage.type = engine::Image::Type::Sliced;
    cardImage.color = engine::Color(1, 1, 1, 0.98f);
    auto& buttons = scene.create_object("Buttons", &barObject);
    // Anchoring to the bar's centre keeps the buttons in the middle when the bar gets its size
    // later.
    auto& buttonsRect = buttons.add_component<engine::RectTransform>();
    buttonsRect.set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});

    // The dimmer is created after the screens and before the windows, and this sibling order puts
    // it over the former and under the latter.
    auto& dimObject = scene.create_object("Dimmer", &canvasObject);
    full_rect(dimObject);
    auto& dim = dimObject.add_component<engine::Image>();
    auto& bg = scene.create_object("Modal_BG").add_component<Modal_BG>();
    bg.SetImage(&dim);
    bg.color = engine::Color(0.22f, 0.08f, 0.25f, 0.45f);
    auto& windowsParent = scene.create_object("Windows", &canvasObject);
    full_rect(windowsParent);

    auto& safe = canvasObject.add_component<iPhoneX_SafeArea>();
    safe.canvasScaler = &scaler;
    safe.screenFit = &fitRect;
    // One event serves two users: the safe area has it in its list of events for after scaling,
    // and centerWorld receives it below. If it is missing, it stays out of that list.
    GameEvent* centre = assets.get<GameEvent>("Game_CenterWorld");
    safe.screenSizeChanged = assets.get<GameEvent>("Screen_SizeChanged");
    if (centre)
        safe.postScaleEvents.push_back(centre);
    // The slime's sheet is sized to the game area, which the fit has just changed.
    if (global && global->GameEvents && global->GameEvents->Mesh_Create)
        safe.postScaleEvents.push_back(global->GameEvents->Mesh_Create);
    // Listen comes after the scaler, the rectangle and the events have been set.
    safe.Listen();
    if (centerWorld) {
        centerWorld->screenFitRect = &fitRect;
        centerWorld->gameEvent_CenterWorld = centre;
    }

    navigation_ = global ? global->Navigation : nullptr;
    // The managers below depend on navigation, so the constructor ends here without it: the camera
    // and canvas exist, but no screens, windows or tab buttons are made.
    if (!navigation_) {
        engine::Log::error("MISSING SOMETHING Global_Properties.Navigation");
        return;
    }
    // The navigation object comes from the registry and not from this scene, so whatever is on its
    // stack is dropped to start with an empty history.
    navigation_->navigationStack.clear();
    // Only actions with a state enter tabs_, so it holds no nulls; an action without one still
    // gets its button in the bar.
    for (ButtonAction* a : tabActions)
        if (GameState* s = a->GameState())
            tabs_.push_back(s);
    contents_ = assets.all<Screen_Content>();
    // Contents are ordered by the position of their state in tabs_. With five tab states, the
    // second tab's content ranks 1, while contents of other states, or of none, all rank 5 and
    // follow the tabs. The stable sort keeps equal ranks in the order in which the database gave
    // them.
    std::stable_sort(contents_.begin(), contents_.end(), [this](Screen_Content* a, Screen_Content* b) {
        auto rank = [this](Screen_Content* c) {
            auto it = std::find(tabs_.begin(), tabs_.end(), c->GameState());
            return it == tabs_.end() ? tabs_.size() : static_cast<std::size_t>(it - tabs_.begin());
        };
        return rank(a) < rank(b);
    });
    auto& navObject = scene.create_object("Navigation");
    // The manager is given contents_ here, so the sorting has to be done by now.
    screens_ = &navObject.add_component<Screen_Content_Manager>(navigation_, contents_, &screensParent);
    screens_->TemplateScreen = &templates_->Screen();
    screens_->TemplateScrollView = collection_ ? &collection_->GridList() : &templates_->EmptyList();
    if (GameEvent* back = assets.get<GameEvent>("Navigation_Back"))
        GameEvent_Listener::Create(navObject, back, [this] { navigation_->BackButtonPressed(); });

    auto& windowsObject = scene.create_object("Modal_Window_Manager");
    windows_ = &windowsObject.add_component<Modal_Window_Manager>();
    windows_->parent = &windowsParent;
    windows_->TemplateWindow = &templates_->Window();
    windows_->TemplateButton = &templates_->Button();
    windows_->dismissAllModals = assets.get<GameEvent>("Modals_DismissAll");
    // The contents are filled in before Listen, like the parent, the templates and the dismiss
    // event.
    if (global && global->Modals)
        windows_->contents = global->Modals->All();
    windows_->Listen();

    auto& mover = barObject.add_component<GameState_LocationMover>();
    mover.parent = &buttonsRect;
    mover.templateButton = &templates_->LocationButton();
    mover.buttonActions = tabActions;
    mover.buttonSize = 176;
    mover.buttonSpacing = 16;
    mover.unselectedScale = 0.86f;
    bar_ = &mover;
    const int n = static_cast<int>(tabActions.size());
    // Five tabs give 176 * 5 + 16 * 4 = 944. The max guards the empty bar, whose width would
    // otherwise be -16 instead of 0.
    barRect.set_size_delta(
        {static_cast<float>(mover.buttonSize * n + mover.buttonSpacing * std::max(0, n - 1)),
         static_cast<float>(mover.buttonSize)});

    // Every screen state, in one manager; the collection tab first.
    std::vector<GameState*> states;
    // Several contents may share a state, and the manager should get it once. Since contents_ is
    // sorted, the first state collected is that of the foremost tab that has a content.
    for (Screen_Content* c : contents_)
        if (c->GameState() && std::find(states.begin(), states.end(), c->GameState()) == states.end())
            states.push_back(c->GameState());
    // front() on an empty vector is undefined, so without any state no manager is made and states_
    // is left alone.
    if (!states.empty())
        states_ =
            &scene.create_object("Screens_States").add_component<GameState_Manager>(states, states.front());
}

Interface_Scene::~Interface_Scene() = default;
