/*
 * Builds a complete small game in memory, wires it together as the game's assets would be, and
 * lets tests run the real load and save code on it. The constructor registers the assets in db and
 * connects them through global, events and saveables; nothing is loaded yet. A test may then
 * change the save list or put a file in place before start() adds the components and runs the
 * frame that loads. Afterwards it acts on the lists and inspects the outcome through file_dump()
 * and slime_names().
 */
#include "tests/data/save_world.h"

#include "appearance/variable_slime.h"
#include "core/game_event_listener.h"
#include "data/data_loader.h"
#include "data/load_and_save.h"
#include "tests/data/nrbf_sample.h"

namespace save_test {

// Copies the pointers, not the definitions, so a definition may stand in several catalogues and a
// change to it is seen in all of them.
VariableDefinition_List& SaveWorld::catalogue(const std::string& name,
                                              const std::vector<Definition*>& items) {
    auto& list = named<VariableDefinition_List>(name);
    list.definitions.assign(items.begin(), items.end());
    return list;
}

VariableDefinition_Viewer& SaveWorld::viewer(const std::string& name, const std::vector<Definition*>& items) {
    auto& v = db.add<VariableDefinition_Viewer>(name);
    // The section is added before CreateBacking(), which has to find it there. The list gets a
    // name derived from the viewer's: "Viewer_Slime_Type" is backed by "List_Viewer_Slime_Type".
    v.sections.push_back({false, false, &catalogue("List_" + name, items)});
    v.CreateBacking();
    return v;
}

// Refills the existing list of the first section in place, so pointers to the viewer and to its
// list stay valid. The backing is built anew because it was made from the earlier items. A viewer
// without sections makes at() throw.
void SaveWorld::offer(VariableDefinition_Viewer& viewer, const std::vector<Definition*>& items) {
    viewer.sections.at(0).List->definitions.assign(items.begin(), items.end());
    viewer.CreateBacking();
}

// The reference members are bound to assets created in db, which works because folder, db and
// scene are declared ahead of them and so already exist. A new reference member has to be declared
// after db for the same reason. The body then sets the pointers between these assets.
SaveWorld::SaveWorld()
    : global(db.add<Global_Properties>("Global_Properties")),
      variables(db.add<Global_Variables>("Global_Variables")), lists(db.add<Global_Lists>("Global_Lists")),
      gameEvents(db.add<Global_GameEvents>("Global_GameEvents")),
      gameStates(db.add<Global_GameStates>("Global_GameStates")),
      defaults(db.add<Global_Defaults>("Global_Defaults")), soundIsOn(named<VariableBool>("Bool_SoundIsOn")),
      spinIsOn(named<VariableBool>("Bool_ViewerSpinIsOn")),
      columnsIs2(named<VariableBool>("Bool_ViewerColumnsIs2")), coins(named<VariableInt>("Int_Coins")),
      videosPosted(named<VariableInt>("Int_Videos_Posted")),
      followersRewarded(named<VariableInt>("Int_Followers_Rewarded")),
      followersTotal(named<VariableInt>("Int_Followers_Total")), maxItems(named<VariableInt>("Int_MaxItems")), slimeVariable(named<VariableSlime>("Var_Slime")),
      events(db.add<LoaderAndSaver_Events>("LoaderAndSaver_Events")),
      common(db.add<Common_Variables>("Common_Variables")), saveables(db.add<Saveables>("Saveables")),
      slimes(named<VariableDefinition_List>("Slimes")), gifts(named<VariableDefinition_List>("Gifts")),
      videos(named<VariableDefinition_List>("Videos")),
      defaultSlimes(named<VariableDefinition_List>("DefaultSlimes")), slimer(named<Definition_Slimer>("Slimer")),
      giftTemplate(named<Definition_KeptRecord>("Gift")), videoTemplate(named<Definition_KeptRecord>("Video")),
      unlockables(named<Definition_KeptRecord>("Unlockables")),
      calendar(named<Definition_KeptRecord>("Calendar_Data")),
      freeGift(named<Definition_KeptRecord>("Timed_Reward_FreeGift")),
      red(named<Definition_Material_Color>("Red")), blue(named<Definition_Material_Color>("Blue")),
      green(named<Definition_Material_Color>("Green")), white(named<Definition_Material_Color>("White")),
      gold(named<Definition_Material_Color>("Gold")), silver(named<Definition_Material_Color>("Silver")),
      solid(named<Definition_Slime_Color_Type>("Solid")),
      colorChanging(named<Definition_Slime_Color_Type>("Color Changing")),
      glossy(named<Definition_Slime_Material>("Glossy")), clear(named<Definition_Slime_Material>("Clear")),
      glowing(named<Definition_Slime_Material>("Glow")), none(named<Definition_Decoration>("None")),
      stars(named<Definition_Decoration>("Stars")), beads(named<Definition_Decoration>("Beads")),
      matte(named<Definition_Decoration_Material>("Matte")),
      glitter(named<Definition_Decoration_Material>("Glitter")),
      glowPaint(named<Definition_Decoration_Material>("Glow Paint")),
      viewers(db.add<Global_Viewers>("Global_Viewers")), slimeTemplate(named<Definition_Slime>("Slime")) {
    db.make_current();
    scene.make_current();
    // Code under test that is given &global finds the variables, lists, events and defaults
    // through these pointers, so a member added to the world stays out of its reach until it is
    // linked here.
    global.Variables = &variables;
    global.Lists = &lists;
    global.GameEvents = &gameEvents;
    global.GameStates = &gameStates;
    global.Defaults = &defaults;
    global.Viewers = &viewers;
    variables.Bool_SoundIsOn = &soundIsOn;
    variables.Bool_ViewerSpinIsOn = &spinIsOn;
    variables.Bool_ViewerColumnsIs2 = &columnsIs2;
    variables.Int_Coins = &coins;
    variables.Int_Videos_Posted = &videosPosted;
    variables.Int_Followers_Rewarded = &followersRewarded;
    variables.Int_Followers_Total = &followersTotal;
    variables.Int_MaxItems = &maxItems;
    variables.Slime = &slimeVariable;
    variables.Common_Variables = &common;
    lists.Slimes = &slimes;
    lists.Gifts = &gifts;
    lists.Videos = &videos;
    lists.DefaultSlimes = &defaultSlimes;
    gameEvents.LoaderAndSaver_Events = &events;
    defaults.Slime = &slimeTemplate;
    defaults.Gift = &giftTemplate;
    defaults.Video = &videoTemplate;
    slimer.global = &global;
    // All five kept records share one C++ type; this string is what tells them apart.
    giftTemplate.RecordClass = "Data_Gift";
    videoTemplate.RecordClass = "Data_Video";
    unlockables.RecordClass = "Data_Unlockables";
    calendar.RecordClass = "Data_Calendar";
    freeGift.RecordClass = "Data_Timed_Reward";
    defaults.GenericDefinition_Color = &white;

    // These assets have no member in SaveWorld; a test gets at them through events.
    events.IsLoading = &named<VariableBool>("Bool_IsLoading");
    events.ResetData = &named<GameEvent>("Event_ResetData");
    events.LoadFromFile = &named<GameEvent>("Event_LoadFromFile");
    events.SaveToFile = &named<GameEvent>("Event_SaveToFile");
    events.SaveToFileError = &named<VariableString>("String_SaveToFileError");
    events.LoadDefaults = &named<GameEvent>("Event_LoadDefaults");
    events.LoadingWillComplete = &named<GameEvent>("Event_LoadingWillComplete");
    events.LoadingDidComplete = &named<GameEvent>("Event_LoadingDidComplete");
    // A reduced save list, enough for tests about slimes, coins and settings. use_game_save_list()
    // replaces it with the fuller one.
    saveables.Items = {&slimes, &gifts, &videos, &common, &coins, &spinIsOn};

    glowing.IsGlowInTheDark = true;
    glowPaint.IsGlowInTheDark = true;
    // The three slime colour viewers offer the same four colours. Gold and silver are offered for
    // decorations alone, and green for slimes alone.
    viewers.Slime_Color_1 = &viewer("Viewer_Slime_Color_1", {&white, &red, &blue, &green});
    viewers.Slime_Color_2 = &viewer("Viewer_Slime_Color_2", {&white, &red, &blue, &green});
    viewers.Slime_Color_3 = &viewer("Viewer_Slime_Color_3", {&white, &red, &blue, &green});
    viewers.Slime_Type = &viewer("Viewer_Slime_Type", {&glossy, &clear, &glowing});
    viewers.Slime_Color_Type = &viewer("Viewer_Slime_Color_Type", {&solid, &colorChanging});
    viewers.Decorations_Type = &viewer("Viewer_Decorations_Type", {&none, &stars, &beads});
    viewers.Decorations_Material = &viewer("Viewer_Decorations_Material", {&matte, &glitter, &glowPaint});
    viewers.Decorations_Colors = &viewer("Viewer_Decorations_Colors", {&white, &red, &blue, &gold, &silver});

    slimeTemplate.global = &global;
    // The starters differ in material, colour type and colours, so a mix-up between them is
    // visible. They are placed in DefaultSlimes, while the Slimes list is left for loading to
    // fill.
    auto& starter1 = named<Definition_Slime>("Starter Red");
    starter1.global = &global;
    starter1.Slime_Material = &glossy;
    starter1.Slime_Color_Type = &solid;
    starter1.Slime_Color1 = &red;
    starter1.Slime_Color2 = &blue;
    starter1.Slime_Color3 = &green;
    // Starter Red is the one with a decoration group; Starter Clear keeps its default groups,
    // which gives the tests one slime of either kind.
    starter1.Slime_Decoration_Groups = {Slime_Decoration_Group(&stars, &glitter, nullptr, 11)};
    starter1.Rename("Starter Red");
    auto& starter2 = named<Definition_Slime>("Starter Clear");
    starter2.global = &global;
    starter2.Slime_Material = &clear;
    starter2.Slime_Color_Type = &colorChanging;
    starter2.Slime_Color1 = &blue;
    starter2.Slime_Color2 = &green;
    starter2.Slime_Color3 = &white;
    starter2.Rename("Starter Clear");
    defaultSlimes.definitions = {&starter1, &starter2};

    // The callback holds a plain this pointer, so the world must stay at one address while its
    // scene exists.
    GameEvent_Listener::Create(scene.create_object("Slime Listener"), &slimeVariable,
                               [this] { ++slimeRaises; });
    // Counting starts here: raises during the setup above do not appear in a test's numbers.
    slimeRaises = 0;
}

// Members go in reverse order of declaration: the scene first, while the assets its components
// point to still exist, then the assets, and the data folder last.
SaveWorld::~SaveWorld() = default;

void SaveWorld::use_game_save_list() {
    // Compared with the constructor's list, this adds the persona, the unlockables, the calendar
    // and the free gift, and drops Int_Coins as an entry of its own. It affects loading when
    // called before start().
    saveables.Items = {&slimes, &gifts, &videos, &common, &slimer, &unlockables, &calendar, &freeGift, &spinIsOn};
}

// Meant to be called once per world, as a second call would add another set of components. loader,
// errorWindow and managers are null until then.
void SaveWorld::start() {
    managers = &scene.create_object("Managers");
    managers->add_component<Slime_Data_Loader>(&global);
    errorWindow = &managers->add_component<SlimeManager_Error>(&global);
    managers->add_component<SlimeManager_LoadAndSave>(&global);
    managers->add_component<SlimeManager_LoadAndSave_Saver>(&global);
    loader = &managers->add_component<LoaderAndSaver>(&events, &saveables);
    // The components are all in place before this frame runs, so the load that it starts finds the
    // data loader, the saver and the error window present.
    scene.run_frame(0.016f);
}

std::string SaveWorld::file_dump() const {
    // Reads the file from disk afresh, so the result shows what was saved and not what the game
    // holds in memory. When reading fails the message is returned instead, and a test that
    // compares dumps then prints the reason.
    const LoadAndSave::FileRead r = LoadAndSave::ReadFile(LoadAndSave::FilePath("SaveFile"));
    return r.status == LoadAndSave::FileRead::Status::Read ? nrbf_test::canonical_dump(r.root) : r.message;
}

std::vector<std::string> SaveWorld::slime_names() const {
    std::vector<std::string> out;
    for (const Definition* d : slimes.definitions)
        out.push_back(d->Name);
    return out;
}

// The result is not yet in the Slimes list; the caller passes it to AddDefinition, after any
// further changes to the recipe. All three colours are set even though the type is Solid, so no
// colour depends on what the template holds.
Definition_Slime* SaveWorld::new_slime(const std::string& name, Definition_Material_Color* color1) {
    Definition_Slime* s = db.instantiate(slimeTemplate);
    s->Slime_Material = &glossy;
    s->Slime_Color_Type = &solid;
    s->Slime_Color1 = color1;
    s->Slime_Color2 = &blue;
    s->Slime_Color3 = &green;
    s->Rename(name);
    return s;
}

} // namespace save_test
