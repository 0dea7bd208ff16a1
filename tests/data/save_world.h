#pragma once
// A small game for the save and recipe tests: the registry with its variables, lists and events, a
// catalogue behind the recipe viewers, the slime template with two starter slimes, and a scene holding
// the data loader, the save-file components and the save-error window.
#include "appearance/definition_material.h"
#include "appearance/definition_material_color.h"
#include "appearance/definition_slime_material.h"
#include "appearance/variable_slime.h"
#include "core/game_event.h"
#include "core/game_state.h"
#include "core/global_defaults.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_lists.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_bool.h"
#include "core/variable_int.h"
#include "core/variable_references.h"
#include "core/variable_values.h"
#include "data/common_variables.h"
#include "appearance/definition_decoration.h"
#include "data/definition_kept_record.h"
#include "appearance/definition_slime.h"
#include "data/definition_slimer.h"
#include "data/loaderandsaver.h"
#include "data/loaderandsaver_events.h"
#include "data/saveables.h"
#include "core/global_groups.h"
#include "data/variabledefinition_viewer.h"
#include "ui/slimemanager_error.h"
#include "data/slimemanager_loadandsave.h"
#include "data/slimemanager_loadandsave_saver.h"
#include "data/variabledefinition_list.h"
#include "engine/assets/asset_database.h"
#include "engine/scene/scene.h"
#include "tests/data/save_test_support.h"

#include <string>
#include <vector>

namespace save_test {

class SaveWorld {
public:
    SaveWorld();
    ~SaveWorld();

    // An asset whose display Name is its asset name.
    template <class T> T& named(const std::string& name) {
        T& a = db.add<T>(name);
        a.Name = name;
        return a;
    }

    // A catalogue list holding items.
    VariableDefinition_List& catalogue(const std::string& name, const std::vector<Definition*>& items);
    // A viewer over one new catalogue list of items, its backing list built.
    VariableDefinition_Viewer& viewer(const std::string& name, const std::vector<Definition*>& items);
    // Replaces what a viewer offers and rebuilds its backing list.
    static void offer(VariableDefinition_Viewer& viewer, const std::vector<Definition*>& items);

    // The save list as the game authors it: lists, common record, persona, kept records, a variable.
    void use_game_save_list();
    // Adds the components and runs the first frame, whose start loads the save file.
    void start();
    // What the file holds now (its canonical dump), or the load trace.
    std::string file_dump() const;
    // Names of the slimes in the Slimes list.
    std::vector<std::string> slime_names() const;
    // A run-time copy of the slime template with a recipe, as a new slime made by the player.
    Definition_Slime* new_slime(const std::string& name, Definition_Material_Color* color1);

    TempDataFolder folder;
    engine::AssetDatabase db;
    engine::Scene scene;

    Global_Properties& global;
    Global_Variables& variables;
    Global_Lists& lists;
    Global_GameEvents& gameEvents;
    Global_GameStates& gameStates;
    Global_Defaults& defaults;

    VariableBool& soundIsOn;
    VariableBool& spinIsOn;
    VariableBool& columnsIs2;
    VariableInt& coins;
    VariableInt& videosPosted;
    VariableInt& followersRewarded;
    VariableInt& followersTotal;
    VariableInt& maxItems;
    VariableSlime& slimeVariable;
    int slimeRaises = 0; // raises of slimeVariable

    LoaderAndSaver_Events& events;
    Common_Variables& common;
    Saveables& saveables;

    VariableDefinition_List& slimes;
    VariableDefinition_List& gifts;
    VariableDefinition_List& videos;
    VariableDefinition_List& defaultSlimes;

    // The persona, the templates of gifts and videos, and the records kept for features to come.
    Definition_Slimer& slimer;
    Definition_KeptRecord &giftTemplate, &videoTemplate, &unlockables, &calendar, &freeGift;

    // The catalogue.
    Definition_Material_Color &red, &blue, &green, &white, &gold, &silver;
    Definition_Slime_Color_Type &solid, &colorChanging;
    Definition_Slime_Material &glossy, &clear, &glowing;
    Definition_Decoration &none, &stars, &beads;
    Definition_Decoration_Material &matte, &glitter, &glowPaint;
    Global_Viewers& viewers;
    Definition_Slime& slimeTemplate;

    engine::SceneObject* managers = nullptr;
    LoaderAndSaver* loader = nullptr;
    SlimeManager_Error* errorWindow = nullptr;
};

} // namespace save_test
