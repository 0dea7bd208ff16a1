/*
 * Maps the authored names of the shared variables to the members that refer to them. Values don't
 * pass through this table: a row leads to a variable object, and code then reads or changes the
 * value on that object, so users of the same reference see the same value. Rows carry their own
 * name and member pointer, so their order doesn't decide which member is meant, and Ads_Variables
 * can stand before Common_Variables although the class declares it after.
 */
#include "core/global_variables.h"

#include "core/variable_bool.h"
#include "core/variable_int.h"
#include "core/variable_references.h"
#include "core/variable_values.h"
#include "data/common_variables.h"
#include "data/definition_decoration_intensity.h"
#include "input/recording_settings.h"

void Global_Variables::describe(engine::AssetFields<Global_Variables>& f) {
    using G = Global_Variables;
    // The prefix of a name matches the class of the pointer: Bool_ goes with VariableBool, and
    // likewise for Color_, Float_, Int_ and String_. Keep the two in step, since a changed type
    // with an old prefix misleads readers while still compiling.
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
    // The words are in a different order from Float_Progress_Sell_Slime, so one name can't be made
    // from the other by swapping the prefix.
    f.field("String_Sell_Slime_Progress", &G::String_Sell_Slime_Progress);
    f.field("String_Slimer_Earnings", &G::String_Slimer_Earnings);
    f.field("String_Slimer_Followers", &G::String_Slimer_Followers);
    f.field("String_Slimer_Title", &G::String_Slimer_Title);
    f.field("String_Slimer_Videos_Posted", &G::String_Slimer_Videos_Posted);
    f.field("String_Slime_Name", &G::String_Slime_Name);
    // The rows from here on have no type prefix; the type has to be looked up in the class.
    f.field("Slime", &G::Slime);
    f.field("Intensity", &G::Intensity);
    // RecordingSettings and Common_Variables are also names of classes; qualified with G:: they
    // mean the members.
    f.field("RecordingSettings", &G::RecordingSettings);
    f.field("Ads_Variables", &G::Ads_Variables);
    f.field("Common_Variables", &G::Common_Variables);
}

PLUMBIX_ASSET_CLASS(Global_Variables, engine::Asset)
