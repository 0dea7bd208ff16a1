#pragma once
// The templates of the making screens, built in code with generated art and found by name while this
// object lives: the collection's card with the play and create buttons ("CollectionCard"), the grid of
// a picking step ("MakingGrid", set up with its element's viewer), the pour card of an ingredient step
// with its progress bar ("MakingPour") and the naming card with its text field ("MakingName"). The
// items of the making viewers that have no cell template get one here: a glossy drop of their colour,
// and for the bowls and mixers a small model of each, lit like the slime.
#include "engine/scene/prefab.h"
#include "ui/ui_templates.h"

#include <memory>
#include <vector>

namespace engine {
class AssetDatabase;
class FontLibrary;
class Scene;
class SoundPlayer;
class Sprite;
} // namespace engine
class ButtonAction;
class Making_Mixer_Model;
class Definition_Material_Color;
class Global_Properties;

class Making_Screens {
public:
    Making_Screens(engine::Scene& scene, engine::AssetDatabase& assets, Global_Properties* global,
                   engine::FontLibrary* fonts, engine::SoundPlayer* sounds);
    ~Making_Screens();

    ButtonAction* Play = nullptr;
    ButtonAction* Create = nullptr;

private:
    void GiveCellTemplates(Global_Properties* global);
    // The cell picture of a bowl or mixer: its model on a stage tipped towards the viewer, fitted to the
    // cell.
    void GiveMixerTemplates(Global_Properties* global);

    engine::FontLibrary* fonts_;
    engine::SoundPlayer* sounds_;
    std::vector<Definition_Material_Color*> palette_;
    std::unique_ptr<engine::Sprite> panel_, pill_, pillOff_, fill_, shadow_, drop_, circle_;
    engine::Prefab collection_, grid_, item_, pour_, name_, choice_;
    std::vector<std::unique_ptr<Making_Mixer_Model>> mixerModels_;
    std::vector<std::unique_ptr<engine::Prefab>> mixerCells_;
    std::unique_ptr<UI_Templates::Registration> registration_;
};
