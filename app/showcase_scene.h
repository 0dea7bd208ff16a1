#pragma once
// The engine showcase scene: a bright canvas of panels that follow the window and its safe area
// (a simulated notch on the desktop), buttons with click sounds, Latin and Chinese labels with
// tags, a text field, an inertial masked list, a jelly whose animation clip plays sounds from its
// events, sparkles under the pointer and gold coins falling into a tray with a sound per hit.
//
// The builder owns what the scene's objects use (fonts, sprites, meshes, materials, sounds and
// animation data) and destroys its objects before releasing them.
#include "engine/core/clock.h"
#include "engine/core/color.h"
#include "engine/text/text_input_event.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AnimationLibrary;
class AssetDatabase;
class Camera;
class Canvas;
class CanvasScaler;
class EventSystem;
class FontLibrary;
class Material;
class Mesh;
class RectTransform;
class Scene;
class SceneObject;
class SoundPlayer;
class Sprite;
class UILabel;
class UITextField;
} // namespace engine
class CoinShower;

class ShowcaseScene {
public:
    enum class Audio { Recording, Device };
    // Elements a scripted pointer aims at.
    enum class Element { DropButton, BounceButton, SoundButton, TextField, List, Tray };

    // Builds the scene from the showcase's data folder (fonts, clips, sounds). Recording audio
    // keeps time by the frames; Device opens the audio device and falls back to recording.
    ShowcaseScene(engine::Scene& scene, const std::filesystem::path& data_folder, Audio audio);
    ~ShowcaseScene();
    ShowcaseScene(const ShowcaseScene&) = delete;
    ShowcaseScene& operator=(const ShowcaseScene&) = delete;

    // False (with error()) when the data could not be loaded.
    bool ready() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    static std::filesystem::path default_data_folder();

    engine::Camera& camera() const { return *camera_; }
    engine::SoundPlayer& sounds() const { return *sounds_; }
    CoinShower& coins() const { return *coins_; }
    engine::UITextField& text_field() const { return *field_; }
    // The centre of an element on the screen (pixels, origin at the lower left).
    glm::vec2 screen_point(Element e) const;
    // Hands a text event to the focused text field.
    void type(const engine::TextInputEvent& event);

private:
    void build_canvas();
    void build_world();
    void follow_tray();
    engine::SceneObject& panel(engine::SceneObject& parent, const char* name, const engine::Sprite& sprite,
                               const engine::Color& color);
    engine::UILabel& label(engine::SceneObject& parent, const char* name, const char* text, float size,
                           int alignment, const engine::Color& color);
    engine::SceneObject& button(engine::SceneObject& parent, const char* name, const char* text,
                                const engine::Color& color);

    engine::Scene& scene_;
    std::string error_;
    engine::FakeClock audio_clock_;
    std::unique_ptr<engine::SoundPlayer> sounds_;
    std::unique_ptr<engine::AssetDatabase> data_;
    std::unique_ptr<engine::FontLibrary> fonts_;
    std::unique_ptr<engine::AnimationLibrary> clips_;
    std::vector<std::unique_ptr<engine::Sprite>> sprites_;
    std::vector<std::unique_ptr<engine::Mesh>> meshes_;
    std::vector<std::unique_ptr<engine::Material>> materials_;
    std::vector<engine::SceneObject*> roots_;
    int hook_ = 0;

    engine::Camera* camera_ = nullptr;
    engine::EventSystem* events_ = nullptr;
    engine::RectTransform* elements_[6] = {};
    engine::UITextField* field_ = nullptr;
    engine::UILabel* counter_ = nullptr;
    engine::RectTransform* tray_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    engine::CanvasScaler* scaler_ = nullptr;
    engine::UILabel* sound_label_ = nullptr;
    CoinShower* coins_ = nullptr;
    std::string counter_text_;
};
