#pragma once
// The game's interface over the play scene: the interface camera and canvas fitted to the safe
// area, the screens of every screen state (the collection tab first), the location bar of the five
// tabs, the dimmer and the generic windows, and the save-error window. Built on the authored assets
// (assets/ui); shared by the shell and the tests.
#include <memory>
#include <vector>

namespace engine {
class AssetDatabase;
class Camera;
class Canvas;
class FontLibrary;
class Scene;
class SoundPlayer;
} // namespace engine
class GameCameras;
class ButtonAction;
class Collection_Screen;
class GameState;
class GameState_LocationMover;
class GameState_Manager;
class GameState_Navigation;
class Global_Properties;
class iPhoneX_CenterWorld;
class Modal_Window_Manager;
class Screen_Content;
class Screen_Content_Manager;
class Screen_Templates;

class Interface_Scene {
public:
    // The interface draws on its own camera; cameras.Camera_UI becomes it, and the game area of
    // centerWorld follows the fitted rectangle. Without fonts the labels stay empty.
    Interface_Scene(engine::Scene& scene, engine::AssetDatabase& assets, Global_Properties* global,
                    GameCameras& cameras, iPhoneX_CenterWorld* centerWorld,
                    engine::SoundPlayer* sounds = nullptr, bool withFonts = true);
    ~Interface_Scene();

    bool ready() const { return navigation_ && screens_ && states_; }
    GameState_Navigation* navigation() const { return navigation_; }
    Screen_Content_Manager* screens() const { return screens_; }
    Modal_Window_Manager* windows() const { return windows_; }
    GameState_LocationMover* locationBar() const { return bar_; }
    GameState_Manager* states() const { return states_; }
    engine::Camera* camera() const { return camera_; }
    engine::FontLibrary* fonts() const { return fonts_; }
    // The tab states in the order of the location bar.
    const std::vector<GameState*>& tabs() const { return tabs_; }
    // Every screen content, tabs first.
    const std::vector<Screen_Content*>& contents() const { return contents_; }

private:
    // Owned by the scene (objects of it point at them), not by this builder.
    engine::FontLibrary* fonts_ = nullptr;
    Screen_Templates* templates_ = nullptr;
    engine::Camera* camera_ = nullptr;
    GameState_Navigation* navigation_ = nullptr;
    Screen_Content_Manager* screens_ = nullptr;
    Modal_Window_Manager* windows_ = nullptr;
    GameState_LocationMover* bar_ = nullptr;
    GameState_Manager* states_ = nullptr;
    std::vector<GameState*> tabs_;
    std::vector<Screen_Content*> contents_;
    std::unique_ptr<Collection_Screen> collection_;
};
