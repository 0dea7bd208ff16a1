/*
 * Groups references to variables that separate parts of the program read and write, so that these
 * parts needn't know each other. Reaching a value takes two steps, first the pointer and then the
 * variable behind it, and a null pointer means there is no variable, which is not the same as
 * false, 0 or an empty text. The record neither owns the variables nor keeps related ones in
 * agreement.
 */
#pragma once
// Registry of the shared variables (reached as Global_Properties::Variables). A plain record of
// Its field table is in game/registry_fields.cpp.
// references, authored once.
#include "engine/assets/asset_class.h"

class VariableBool;
class VariableInt;
class VariableFloat;
class VariableString;
class VariableColor;
class VariableSlime;
class Definition_Decoration_Intensity;
// RecordingSettings and Common_Variables have to be declared at global scope, as members of the
// same names hide them inside the class and the member types therefore start with ::.
class RecordingSettings;
class Common_Variables;

class Global_Variables : public engine::Asset {
public:
    VariableBool* Bool_AchievementsAreShowing = nullptr;
    VariableBool* Bool_ShouldDeform_Hole = nullptr;
    VariableBool* Bool_ShouldDeform_Stretch = nullptr;
    VariableBool* Bool_SoundIsOn = nullptr;
    VariableBool* Bool_CanChange_Decorations_Color = nullptr;
    VariableBool* Bool_CanChange_Decorations_Material = nullptr;
    VariableBool* Bool_ViewerColumnsIs2 = nullptr;
    VariableBool* Bool_ViewerSpinIsOn = nullptr;
    VariableBool* Bool_GlowInTheDark = nullptr;
    VariableColor* Color_Camera_Background = nullptr;
    VariableColor* Color_Camera_ShareJar = nullptr;
    VariableColor* Color_Plumbix_Tag = nullptr;
    VariableFloat* Float_Mix_Rate = nullptr;
    VariableFloat* Float_Progress_Sell_Slime = nullptr;
    VariableFloat* Float_Vertex_Offset_Amount = nullptr;
    VariableFloat* Float_Video_Quality_Rate = nullptr;
    VariableFloat* Float_Video_Quality_Total = nullptr;
    // Int_Coins and Int_Coins_ToDrop are two variables; changing one doesn't adjust the other
    // here. The same holds for Int_Followers_Total and Int_Followers_Rewarded.
    VariableInt* Int_Coins = nullptr;
    VariableInt* Int_Coins_ToDrop = nullptr;
    VariableInt* Int_Followers_Total = nullptr;
    VariableInt* Int_Followers_Rewarded = nullptr;
    VariableInt* Int_Videos_Posted = nullptr;
    VariableInt* Int_Orders_Completed = nullptr;
    VariableInt* Int_BatchSize = nullptr;
    VariableInt* Int_MaxItems = nullptr;
    VariableString* String_GiftMessage = nullptr;
    VariableString* String_LayerName = nullptr;
    VariableString* String_Sell_Slime_Progress = nullptr;
    // Texts such as this one and String_Slimer_Followers are variables of their own, so a new
    // number in Int_Followers_Total doesn't by itself alter a text through this class.
    VariableString* String_Slimer_Earnings = nullptr;
    VariableString* String_Slimer_Followers = nullptr;
    VariableString* String_Slimer_Title = nullptr;
    VariableString* String_Slimer_Videos_Posted = nullptr;
    VariableString* String_Slime_Name = nullptr;
    // This is a VariableSlime, unlike Global_Defaults::Slime, which is a Definition used as a
    // template.
    VariableSlime* Slime = nullptr;
    Definition_Decoration_Intensity* Intensity = nullptr;
    ::RecordingSettings* RecordingSettings = nullptr;
    ::Common_Variables* Common_Variables = nullptr;
    // A kind of a later issue (advertising variables); typed when its class arrives.
    engine::Asset* Ads_Variables = nullptr;

    static void describe(engine::AssetFields<Global_Variables>& f);
};
