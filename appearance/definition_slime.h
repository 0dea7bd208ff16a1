#pragma once
// A slime recipe: its material, colour type, three colours and decoration groups, as references to
// catalogue items. Saved as a Data_Slime of names (SaveData / LoadData); every change of the recipe
// raises the current-slime variable so that its views redraw.

#include "appearance/definition_material.h"
#include "appearance/definition_material_color.h"
#include "appearance/definition_slime_color_type.h"
#include "appearance/definition_slime_material.h"
#include "appearance/slime_color_values.h"
#include "data/data_slime.h"
#include "data/definition.h"
#include "appearance/slime_decoration_group.h"

#include <memory>
#include <string>
#include <vector>

class Definition_Decoration;
class Global_Properties;

class Definition_Slime : public Definition {
public:
    Global_Properties* global = nullptr;
    // The record this slime was loaded from or last saved to; each copy of the slime has its own.
    std::shared_ptr<Data_Slime> data = std::make_shared<Data_Slime>();
    Definition_Slime_Material* Slime_Material = nullptr;
    Definition_Slime_Color_Type* Slime_Color_Type = nullptr;
    Definition_Material_Color* Slime_Color1 = nullptr;
    Definition_Material_Color* Slime_Color2 = nullptr;
    Definition_Material_Color* Slime_Color3 = nullptr;
    std::vector<Slime_Decoration_Group> Slime_Decoration_Groups; // in the order they were chosen

    static void describe(engine::AssetFields<Definition_Slime>& f);

    Definition_Slime() = default;
    Definition_Slime(const Definition_Slime& other);

    // Authored groups take their authored colours; an authored slime its display name as its saved name.
    void on_loaded() override;

    // ---- Recipe changes: each sets the field, then raises Global_Variables::Slime.
    void Change_Color1(Definition_Material_Color* color);
    void Change_Color2(Definition_Material_Color* color);
    void Change_Color3(Definition_Material_Color* color);
    void Change_Color_Type(Definition_Slime_Color_Type* color_Type);
    void Change_Type(Definition_Slime_Material* material);
    // Every group of that decoration type; one raise per matching group.
    void Change_Decorations_Material(Definition_Decoration_Material* material,
                                     const Definition_Decoration* decoration);
    void Change_Decorations_Colors(const std::vector<Definition_Material_Color*>& colors,
                                   const Definition_Decoration* decoration);
    // Rebuilds the groups for the chosen types, in their order: a type that already has a group keeps it
    // unchanged (first match); a new one gets the first decoration material, no colours, a new seed from
    // the millisecond tick count and percentAdded. Groups of types not chosen go. One raise.
    void Change_Decorations_Type(const std::vector<Definition_Decoration*>& decorations, float percentAdded);
    // data.Name and Name.
    void Rename(const std::string& newName);
    // Saves the recipe into data, lets data make its name and takes it.
    void CreateName();

    // ---- Queries
    // The first group whose Type is that very decoration, or nothing.
    Slime_Decoration_Group* Slime_Decoration_Group_For_Decoration(const Definition_Decoration* decoration);
    static Slime_Decoration_Group*
    Slime_Decoration_Group_For_Decoration(const Definition_Decoration* decoration,
                                          std::vector<Slime_Decoration_Group>& groups);
    // The first colour of the first group; nothing without groups or colours.
    Definition_Material_Color* FirstDecorationColor() const;
    // The first group's seed, 0 without groups.
    std::int32_t RandomSeed() const;
    const std::string& DataName() const { return data->Name; }

    bool Slime_IsGlowInTheDark() const;
    bool Decoration_IsGlowInTheDark() const;
    static bool DecorationGroup_IsGlowInTheDark(const Slime_Decoration_Group& group);
    bool IsGlowInTheDark() const { return Slime_IsGlowInTheDark() || Decoration_IsGlowInTheDark(); }
    // (0.1, 0.1, 0.1, 1) when the slime glows in the dark, else (0.9, 0.9, 0.9, 1).
    engine::Color Background_Color_Slime() const;

    // The values of the three colours.
    Slime_Color_Values ColorValues() const {
        return Slime_Color_Values(Slime_Color1, Slime_Color2, Slime_Color3);
    }

    // Global_Variables::Bool_ViewerSpinIsOn.
    bool ShouldSpin() const override;
    // The jar game state (SlimeCell_Jar) is active.
    bool ShouldTilt() const override;
    // Sets BackgroundColor for the slime; a jar (Template_Jar) while the jar state is active, else a small
    // slime (Template_Slime); the cell found in it is set up with this slime.
    engine::SceneObject& CreateSceneObject(engine::SceneObject& parent) override;

    // ---- Saving
    // The recipe's names into data; returns data.
    SaveValue SaveData() override;
    // From a Data_Slime (anything else is a SaveDataTypeError); with no data, from its own data. Names
    // resolve through the registry's viewers (Global_Viewers); a name no item has gives the viewer's first item.
    void LoadData(const SaveValue& loadData) override;
    void ResetData() override {}

    // The recipe as a record, without touching data.
    Data_Slime RecipeRecord() const;

private:
    void RaiseSlime();
    void FillFrom(const Data_Slime& record);
};
