// The registry's field tables. The Global_* groups are declared in core/ with forward declarations
// only, so that every folder can hold the registry without seeing the folders above it; their
// fields are typed with the classes of every subsystem, which are complete only here, at the top.
#include "core/global_properties.h"

#include "appearance/definition_decoration.h"
#include "appearance/definition_material_color.h"
#include "appearance/slime_material_manager.h"
#include "appearance/variable_slime.h"
#include "core/game_event.h"
#include "core/game_state.h"
#include "core/global_defaults.h"
#include "core/global_game_events.h"
#include "core/global_game_states.h"
#include "core/global_groups.h"
#include "core/global_lists.h"
#include "core/global_variables.h"
#include "core/variable_bool.h"
#include "core/variable_int.h"
#include "core/variable_references.h"
#include "core/variable_values.h"
#include "data/common_variables.h"
#include "data/definition.h"
#include "data/definition_decoration_intensity.h"
#include "data/loaderandsaver_events.h"
#include "data/variabledefinition_list.h"
#include "data/variabledefinition_viewer.h"
#include "engine/assets/asset_fields.h"
#include "engine/render/material.h"
#include "input/recording_settings.h"
#include "sim/global_shapes.h"
#include "ui/dialog_manager.h"
#include "ui/gamestate_navigation.h"
#include "ui/gamestate_navigation_stack.h"
#include "ui/modal_window_content.h"

// Each line ties a registered name to a member pointer. The compiler checks the pointer but not
// the string, so a misspelt name still builds. Here and in the other hand-written tables the
// string equals the member's name; renaming a member does not change its string, so the two have
// to be kept in step by hand.
void Global_GameEvents::Animation_Events::describe(engine::AssetFields<Animation_Events>& f) {
    using G = Animation_Events;
    f.field("AddIngredients_Bowl", &G::AddIngredients_Bowl);
    f.field("AddIngredients_Mixer", &G::AddIngredients_Mixer);
    f.field("Prepare_Bowl", &G::Prepare_Bowl);
    f.field("Prepare_Mixer", &G::Prepare_Mixer);
    f.field("Idle", &G::Idle);
    f.field("Is_Started", &G::Is_Started);
    f.field("Is_Finished", &G::Is_Finished);
}

// A pair of events, Start and Confirm, registered as two separate fields; nothing here ties one to
// the other or fixes their order.
void Global_GameEvents::Confirm_Events::describe(engine::AssetFields<Confirm_Events>& f) {
    f.field("Start", &Confirm_Events::Start);
    f.field("Confirm", &Confirm_Events::Confirm);
}

// One field for each kind of item. Global_GameEvents has two delete fields, Delete_All and
// Delete_Selected, so these names do not say by themselves which of the two is meant.
void Global_GameEvents::Delete_Events::describe(engine::AssetFields<Delete_Events>& f) {
    f.field("Gift", &Delete_Events::Gift);
    f.field("Slime", &Delete_Events::Slime);
    f.field("Video", &Delete_Events::Video);
}

void Global_GameEvents::Purchase_Events::describe(engine::AssetFields<Purchase_Events>& f) {
    f.field("SellSlime", &Purchase_Events::SellSlime);
    f.field("WatchVideo", &Purchase_Events::WatchVideo);
}

// Names such as Save and Share belong to this struct's own table. Slime_Events has a Save as well;
// the two are members of different structs and stay independent.
void Global_GameEvents::Recording_Events::describe(engine::AssetFields<Recording_Events>& f) {
    using G = Recording_Events;
    f.field("Record_New", &G::Record_New);
    f.field("Selected_Play", &G::Selected_Play);
    f.field("Share", &G::Share);
    f.field("Save", &G::Save);
    f.field("Screenshot", &G::Screenshot);
    f.field("TryAgain", &G::TryAgain);
    f.field("Completed_Cancel", &G::Completed_Cancel);
}

// The two Completed_ fields differ in what follows the save in their names, collection or play,
// and are separate from the plain Save and from Rename_Save, so code that listens for one of them
// does not hear the others.
void Global_GameEvents::Slime_Events::describe(engine::AssetFields<Slime_Events>& f) {
    using G = Slime_Events;
    f.field("AddRandom", &G::AddRandom);
    f.field("Completed_SaveAndGoToCollection", &G::Completed_SaveAndGoToCollection);
    f.field("Completed_SaveAndPlay", &G::Completed_SaveAndPlay);
    f.field("Create", &G::Create);
    f.field("Play", &G::Play);
    f.field("Rename_Save", &G::Rename_Save);
    f.field("Save", &G::Save);
    f.field("Selected_Rename", &G::Selected_Rename);
    f.field("ResetShape", &G::ResetShape);
    f.field("Selected_Share", &G::Selected_Share);
}

// Registers the group's own members, among them Animation, Purchase, Recording and Slime. The
// nested structs described above keep their own tables, so a new event inside one of them is added
// there, while a new member of the whole group is added here.
void Global_GameEvents::describe(engine::AssetFields<Global_GameEvents>& f) {
    using G = Global_GameEvents;
    f.field("Animation", &G::Animation);
    f.field("Delete_All", &G::Delete_All);
    f.field("Delete_Selected", &G::Delete_Selected);
    f.field("Purchase", &G::Purchase);
    f.field("Recording", &G::Recording);
    f.field("Slime", &G::Slime);
    f.field("Gift", &G::Gift);
    f.field("Cancel", &G::Cancel);
    f.field("Coins_Drop", &G::Coins_Drop);
    f.field("Coins_Reset", &G::Coins_Reset);
    f.field("Order_Completed", &G::Order_Completed);
    f.field("AchievementsAreFinished", &G::AchievementsAreFinished);
    f.field("LoaderAndSaver_Events", &G::LoaderAndSaver_Events);
    f.field("Mesh_Create", &G::Mesh_Create);
    f.field("Mesh_Created", &G::Mesh_Created);
    f.field("Playing_PrepareSnapshot_Hero", &G::Playing_PrepareSnapshot_Hero);
    f.field("Playing_ShareHero_ShowModal", &G::Playing_ShareHero_ShowModal);
    f.field("Playing_ShareHero_Confirm", &G::Playing_ShareHero_Confirm);
    f.field("Playing_ShareSnapshot_Playing", &G::Playing_ShareSnapshot_Playing);
    f.field("Playing_ShareSnapshot_Confirm", &G::Playing_ShareSnapshot_Confirm);
    f.field("Playing_Share", &G::Playing_Share);
    f.field("Playing_SendGift", &G::Playing_SendGift);
    f.field("PlaySound_ButtonPress", &G::PlaySound_ButtonPress);
    f.field("RewardedVideo_Coins_Confirm", &G::RewardedVideo_Coins_Confirm);
    f.field("RewardedVideo_Followers_Confirm", &G::RewardedVideo_Followers_Confirm);
    f.field("Settings", &G::Settings);
    f.field("ShowAchievementsViewer", &G::ShowAchievementsViewer);
    f.field("Social_Events", &G::Social_Events);
    f.field("PopToStore", &G::PopToStore);
}

// The second argument is the class's base. The nested event structs above have no such line; only
// the group around them is set up as an asset class.
PLUMBIX_ASSET_CLASS(Global_GameEvents, engine::Asset)

void Global_Variables::describe(engine::AssetFields<Global_Variables>& f) {
    using G = Global_Variables;
    // Down to String_Slime_Name the names start with Bool_, Color_, Float_, Int_ or String_. The
    // prefix is part of the registered name and cannot be dropped from the string alone without
    // parting it from the member's name.
    f.field("Bool_AchievementsAreShowing", &G::Bool_AchievementsAreShowing);
    f.field("Bool_ShouldDeform_Hole", &G::Bool_ShouldDeform_Hole);
    f.field("Bool_ShouldDeform_Stretch", &G::Bool_ShouldDeform_Stretch);
    f.field("Bool_SoundIsOn", &G::Bool_SoundIsOn);
    f.field("Bool_CanChange_Decorations_Color", &G::Bool_CanChange_Decorations_Color);
    f.field("Bool_CanChange_Decorations_Material", &G::Bool_CanChange_Decorations_Material);
    f.field("Bool_ViewerColumnsIs2", &G::Bool_ViewerColumnsIs2);
    f.field("Bool_ViewerSpinIsOn", &G::Bool_ViewerSpinIsOn);
    f.field("Bool_GlowInTheDark", &G::Bool_GlowInTheDark);
    f.field("Color_Camera_Background", &G::Color_Camera_Background);
    f.field("Color_Camera_ShareJar", &G::Color_Camera_ShareJar);
    f.field("Color_Plumbix_Tag", &G::Color_Plumbix_Tag);
    f.field("Float_Mix_Rate", &G::Float_Mix_Rate);
    f.field("Float_Progress_Sell_Slime", &G::Float_Progress_Sell_Slime);
    f.field("Float_Vertex_Offset_Amount", &G::Float_Vertex_Offset_Amount);
    f.field("Float_Video_Quality_Rate", &G::Float_Video_Quality_Rate);
    f.field("Float_Video_Quality_Total", &G::Float_Video_Quality_Total);
    f.field("Int_Coins", &G::Int_Coins);
    f.field("Int_Coins_ToDrop", &G::Int_Coins_ToDrop);
    f.field("Int_Followers_Total", &G::Int_Followers_Total);
    f.field("Int_Followers_Rewarded", &G::Int_Followers_Rewarded);
    f.field("Int_Videos_Posted", &G::Int_Videos_Posted);
    f.field("Int_Orders_Completed", &G::Int_Orders_Completed);
    f.field("Int_BatchSize", &G::Int_BatchSize);
    f.field("Int_MaxItems", &G::Int_MaxItems);
    f.field("String_GiftMessage", &G::String_GiftMessage);
    f.field("String_LayerName", &G::String_LayerName);
    f.field("String_Sell_Slime_Progress", &G::String_Sell_Slime_Progress);
    f.field("String_Slimer_Earnings", &G::String_Slimer_Earnings);
    f.field("String_Slimer_Followers", &G::String_Slimer_Followers);
    f.field("String_Slimer_Title", &G::String_Slimer_Title);
    f.field("String_Slimer_Videos_Posted", &G::String_Slimer_Videos_Posted);
    f.field("String_Slime_Name", &G::String_Slime_Name);
    // From here on the members carry no type prefix. Slime is also a name in Global_GameEvents,
    // Global_Defaults and Delete_Events; each is a member of its own class.
    f.field("Slime", &G::Slime);
    f.field("Intensity", &G::Intensity);
    f.field("RecordingSettings", &G::RecordingSettings);
    f.field("Ads_Variables", &G::Ads_Variables);
    f.field("Common_Variables", &G::Common_Variables);
}

PLUMBIX_ASSET_CLASS(Global_Variables, engine::Asset)

void Global_Lists::describe(engine::AssetFields<Global_Lists>& f) {
    using G = Global_Lists;
    // Several names recur in Global_Viewers, for example Mixers, Gifts, Orders, Videos and the
    // Guess_ fields. They are different members there: Making_Set::Build, for one, takes its
    // mixers from the viewer and not from this list.
    f.field("Achievements_All", &G::Achievements_All);
    f.field("Achievements_Earnings", &G::Achievements_Earnings);
    f.field("Achievements_Followers", &G::Achievements_Followers);
    f.field("Gifts", &G::Gifts);
    f.field("Slimes", &G::Slimes);
    f.field("Videos", &G::Videos);
    f.field("Orders", &G::Orders);
    f.field("Mixers", &G::Mixers);
    f.field("Selected_Decorations_Types", &G::Selected_Decorations_Types);
    f.field("DefaultGifts", &G::DefaultGifts);
    f.field("DefaultSlimes", &G::DefaultSlimes);
    f.field("Guess_Slime_Color", &G::Guess_Slime_Color);
    f.field("Guess_Slime_ColorType", &G::Guess_Slime_ColorType);
    f.field("Guess_Slime_Type", &G::Guess_Slime_Type);
    f.field("Guess_Decoration_Types", &G::Guess_Decoration_Types);
    f.field("Guess_Decoration_Colors", &G::Guess_Decoration_Colors);
    f.field("Guess_Decoration_Materials", &G::Guess_Decoration_Materials);
}

PLUMBIX_ASSET_CLASS(Global_Lists, engine::Asset)

void Global_Defaults::describe(engine::AssetFields<Global_Defaults>& f) {
    using G = Global_Defaults;
    // Three generic colours are registered side by side, the first without a number and the others
    // ending in _Second and _Third; the unnumbered one is therefore the first of the row and not a
    // common value for all three.
    f.field("GenericDefinition_Material_Slime", &G::GenericDefinition_Material_Slime);
    f.field("Unlit_Hole", &G::Unlit_Hole);
    f.field("Unlit_Blender", &G::Unlit_Blender);
    f.field("GenericDefinition_Color", &G::GenericDefinition_Color);
    f.field("GenericDefinition_Color_Second", &G::GenericDefinition_Color_Second);
    f.field("GenericDefinition_Color_Third", &G::GenericDefinition_Color_Third);
    f.field("GlowInTheDarkColor", &G::GlowInTheDarkColor);
    f.field("Slime_Speed", &G::Slime_Speed);
    f.field("GlowInTheDarkIntensity", &G::GlowInTheDarkIntensity);
    f.field("Gift", &G::Gift);
    f.field("Slime", &G::Slime);
    f.field("Order", &G::Order);
    f.field("Video", &G::Video);
    f.field("Decoration_Group", &G::Decoration_Group);
    f.field("Decoration_Material", &G::Decoration_Material);
    // Starts with a small letter, unlike its neighbours, which keeps the member apart from the
    // method ClayColor that reads it. The registered string has the same small letter.
    f.field("clayColor", &G::clayColor);
}

// The lerp argument is ignored, so 0 and 1 give the same colour. The cast yields null both when
// clayColor is unset and when it holds another kind of definition; either way the result is white,
// and callers need no check of their own.
engine::Color Global_Defaults::ClayColor(float /*lerp*/) const {
    const auto* color = dynamic_cast<const Definition_Material_Color*>(clayColor);
    return color ? color->Color : engine::Color::white();
}

PLUMBIX_ASSET_CLASS(Global_Defaults, engine::Asset)

namespace {
// One list drives both the field table and All(), so a viewer added here reaches both. Each entry
// must be the exact name of a Global_Viewers member: X(Store) becomes a field named "Store" in
// describe, and a null check with a push_back of Store in All(). The order of the entries is the
// order of All()'s result.
#define PLUMBIX_VIEWERS(X)                                                                                         \
    X(Achievements) X(Decorations_Colors) X(Decorations_Type) X(Decorations_Material) X(Selected_Decorations_Types) \
    X(Bowl_Colors) X(Mixer_Colors) X(Mixers) X(Slimes_Gift) X(Slimes_Play) X(Slimes_Record) X(Gifts)               \
    X(Gift_Ribbon) X(Gift_Wrap) X(Slime_Color_Type) X(Slime_Color_1) X(Slime_Color_2) X(Slime_Color_3)            \
    X(Slime_Type) X(Guess_Slime_Color) X(Guess_Slime_ColorType) X(Guess_Slime_Type) X(Guess_Decoration_Types)     \
    X(Guess_Decoration_Colors) X(Guess_Decoration_Materials) X(Store) X(Orders) X(Videos)
} // namespace

// Unlike the hand-written tables, the string is made from the member's name. Renaming a member and
// its list entry therefore also changes the registered name, and data that uses the old name has
// to follow.
void Global_Viewers::describe(engine::AssetFields<Global_Viewers>& f) {
// The semicolon is inside the macro because the list puts only spaces between its entries. The
// name is undefined again after use, since Global_Modals::describe defines it with another class.
#define PLUMBIX_FIELD(m) f.field(#m, &Global_Viewers::m);
    PLUMBIX_VIEWERS(PLUMBIX_FIELD)
#undef PLUMBIX_FIELD
}

// Returns a new vector of borrowed pointers in list order, from Achievements to Videos. Unset
// viewers are left out, so an index does not identify a viewer: if Achievements is null,
// Decorations_Colors comes first. A viewer assigned to two fields would appear twice, as nothing
// removes duplicates.
std::vector<VariableDefinition_Viewer*> Global_Viewers::All() const {
    std::vector<VariableDefinition_Viewer*> all;
// Expands to one complete if statement per entry, testing the member of this object; entries do
// not affect each other.
#define PLUMBIX_ADD(m)                                                                                             \
    if (m)                                                                                                         \
        all.push_back(m);
    PLUMBIX_VIEWERS(PLUMBIX_ADD)
#undef PLUMBIX_ADD
    return all;
}

namespace {
// clang-format off
#define PLUMBIX_MODALS(X)                                                                                   \
    X(Achievement_Progress) X(Achievement_Reward) X(Achievement_Status) X(DeleteAll_Gifts)                 \
    X(DeleteAll_Slimes) X(DeleteAll_Videos) X(Gift_Delete) X(Slime_Delete) X(Video_Delete) X(Error)        \
    X(Gift_CannotOpen) X(Gift_Received) X(Gift_Selected_Open) X(Gift_Selected_Play) X(Gift_Send)           \
    X(Gift_Type) X(TooMany_Gifts) X(Order_IsMade) X(Slime_Completed) X(DailyOrdersComplete) X(Settings)    \
    X(Slime_Edit) X(Slime_Rename) X(Slime_Selected) X(TooMany_Slimes) X(Playing_SendGift)                  \
    X(Playing_ShareHero) X(Playing_ShareSnapshot) X(RequestReview) X(Modal_RV_Close_Coins)                 \
    X(Modal_RV_Close_Followers) X(Modal_RV_NoThanks_Coins) X(Modal_RV_NoThanks_Followers)                  \
    X(TooMany_Videos) X(Video_Completed) X(Video_Selected) X(Video_TryAgain)
// clang-format on
} // namespace

// Works like the viewers' table, from the modals' own list: X(Error) becomes a field named "Error"
// bound to Global_Modals::Error. An entry that is no member of Global_Modals fails to compile.
void Global_Modals::describe(engine::AssetFields<Global_Modals>& f) {
#define PLUMBIX_FIELD(m) f.field(#m, &Global_Modals::m);
    PLUMBIX_MODALS(PLUMBIX_FIELD)
#undef PLUMBIX_FIELD
}

// Gathers the modals that are set, in list order from Achievement_Progress to Video_TryAgain. The
// result has no null entries, so callers can use each pointer without a check, but its length
// depends on how many fields are filled.
std::vector<Modal_Window_Content*> Global_Modals::All() const {
    std::vector<Modal_Window_Content*> all;
// Has the same name as the macro in Global_Viewers::All(), which is why each function undefines it
// at its end.
#define PLUMBIX_ADD(m)                                                                                       \
    if (m)                                                                                                   \
        all.push_back(m);
    PLUMBIX_MODALS(PLUMBIX_ADD)
#undef PLUMBIX_ADD
    return all;
}

// Written out by hand, with no shared list behind it: a new stack needs its member and a line
// here, and its string must be typed to match.
void Global_Navigation_Stacks::describe(engine::AssetFields<Global_Navigation_Stacks>& f) {
    using G = Global_Navigation_Stacks;
    f.field("PlayWithGift", &G::PlayWithGift);
    f.field("PlayWithSlime", &G::PlayWithSlime);
    f.field("Tab_Slimes", &G::Tab_Slimes);
    f.field("Tab_Gifts", &G::Tab_Gifts);
    f.field("Tab_Orders", &G::Tab_Orders);
    f.field("Tab_Plumbixer", &G::Tab_Plumbixer);
    f.field("Tab_Store", &G::Tab_Store);
}

// The table of the registry's root, through which code reaches the groups described above, as in
// global->Viewers->Mixers. A member added to Global_Properties needs a line here to be registered
// under a name.
void Global_Properties::describe(engine::AssetFields<Global_Properties>& f) {
    using G = Global_Properties;
    f.field("Achievements", &G::Achievements);
    f.field("ButtonActions", &G::ButtonActions);
    f.field("Analytics", &G::Analytics);
    f.field("GameEvents", &G::GameEvents);
    f.field("GameStates", &G::GameStates);
    f.field("Lists", &G::Lists);
    f.field("Modals", &G::Modals);
    f.field("NavigationStacks", &G::NavigationStacks);
    f.field("Shapes", &G::Shapes);
    f.field("Variables", &G::Variables);
    // Can be null for its readers: Making_Set::Build tests both this pointer and the Mixers inside
    // it before use.
    f.field("Viewers", &G::Viewers);
    f.field("AvatarManager", &G::AvatarManager);
    f.field("DialogManager", &G::DialogManager);
    f.field("Navigation", &G::Navigation);
    f.field("CalendarSettings", &G::CalendarSettings);
    f.field("Defaults", &G::Defaults);
    f.field("AppData", &G::AppData);
    f.field("ScratchMesh", &G::ScratchMesh);
    f.field("SlimeParametersValues", &G::SlimeParametersValues);
    // Supplies the glossy material of the making set's parts; without it Build still makes the
    // parts but assigns them no material.
    f.field("SlimeMaterialManager", &G::SlimeMaterialManager);
    f.field("Steps", &G::Steps);
    f.field("UnlockEvents", &G::UnlockEvents);
    f.field("ForceMorph", &G::ForceMorph);
    f.field("ForceFullCoverage", &G::ForceFullCoverage);
    f.field("Decoration_Positions_MiniJar", &G::Decoration_Positions_MiniJar);
    f.field("Decoration_Positions_MiniSlime", &G::Decoration_Positions_MiniSlime);
}

PLUMBIX_ASSET_CLASS(Global_Properties, engine::Asset)
