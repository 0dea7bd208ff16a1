/*
 * Keeps a slime recipe as pointers to catalogue items and converts it to and from a record of
 * names. The Change_ methods and Rename edit the live recipe and raise the current-slime variable,
 * whereas loading and CreateName raise nothing. RecipeRecord turns pointers into names, SaveData
 * stores that record in data, and FillFrom resolves the names back through the registry's viewers.
 * Between saves, data can therefore lag behind the pointer fields. The glow queries feed the
 * background colour that CreateSceneObject sets before passing the slime to its cell.
 */
#include "appearance/definition_slime.h"

#include "appearance/definition_material.h"
#include "appearance/definition_material_color.h"
#include "appearance/definition_slime_material.h"
#include "appearance/variable_slime.h"
#include "core/game_state.h"
#include "core/global_defaults.h"
#include "core/global_game_states.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/scene_object_extension.h"
#include "core/variable_bool.h"
#include "core/variable_references.h"
#include "data/definition_cell.h"
#include "appearance/definition_decoration.h"
#include "core/global_groups.h"
#include "data/variabledefinition_viewer.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

#include <bit>

namespace {
// These are matched against or written into records as item names, so they have to agree with the
// catalogue's names. kNone and kSolid are also compared with live items, while kMatte and kWhite
// just stand in for a missing material or colour list.
constexpr std::string_view kNone = "None";
constexpr std::string_view kMatte = "Matte";
constexpr std::string_view kWhite = "White";
constexpr std::string_view kSolid = "Solid";

std::string name_of(const Definition* d) {
    return d ? d->Name : std::string();
}

// The viewer's item of that name, else its first item; a missing or empty viewer is reported.
template <class T>
T* resolve(const VariableDefinition_Viewer* viewer, const std::string& name, std::string_view viewerName) {
    // The fall back to the first item happens inside Definition_Named, so a null here means the
    // viewer is missing or had nothing to give. An item of the wrong kind is not reported: the
    // cast below turns it into null.
    Definition* found = viewer ? viewer->Definition_Named(name) : nullptr;
    if (!found)
        engine::Log::error("EMPTY VIEWER " + std::string(viewerName));
    return dynamic_cast<T*>(found);
}

Global_Viewers* viewers_of(const Global_Properties* global) {
    return global ? global->Viewers : nullptr;
}
} // namespace

// The data record is not registered, so a slime loaded from an asset starts with the default
// record and on_loaded has to give it a name.
void Definition_Slime::describe(engine::AssetFields<Definition_Slime>& f) {
    f.field("global", &Definition_Slime::global);
    f.field("Slime_Material", &Definition_Slime::Slime_Material);
    f.field("Slime_Color_Type", &Definition_Slime::Slime_Color_Type);
    f.field("Slime_Color1", &Definition_Slime::Slime_Color1);
    f.field("Slime_Color2", &Definition_Slime::Slime_Color2);
    f.field("Slime_Color3", &Definition_Slime::Slime_Color3);
    f.field("Slime_Decoration_Groups", &Definition_Slime::Slime_Decoration_Groups);
}

// The record is cloned, not shared. With a shared pointer, renaming or saving one slime would
// rewrite the other's record. Catalogue items are still shared by pointer, and other.data must not
// be null because it is dereferenced here.
Definition_Slime::Definition_Slime(const Definition_Slime& other)
    : Definition(other), global(other.global),
      data(std::make_shared<Data_Slime>(*other.data)), Slime_Material(other.Slime_Material),
      Slime_Color_Type(other.Slime_Color_Type), Slime_Color1(other.Slime_Color1),
      Slime_Color2(other.Slime_Color2), Slime_Color3(other.Slime_Color3),
      Slime_Decoration_Groups(other.Slime_Decoration_Groups) {}

void Definition_Slime::on_loaded() {
    Definition::on_loaded();
    // An authored slime (a starter slime) is saved under its display name.
    if (data->Name.empty())
        data->Name = Name;
    // Colours already set on a group win over the authored ones. An authored list that is empty
    // leaves Colors unset, which RecipeRecord later saves as White.
    for (Slime_Decoration_Group& g : Slime_Decoration_Groups)
        if (!g.AuthoredColors.empty() && !g.Colors)
            g.Colors = g.AuthoredColors;
}

// Does nothing when the registry or its variables are absent, so a recipe can be edited without
// them.
void Definition_Slime::RaiseSlime() {
    if (global && global->Variables && global->Variables->Slime)
        global->Variables->Slime->Raise();
}

void Definition_Slime::Change_Color1(Definition_Material_Color* color) {
    Slime_Color1 = color;
    RaiseSlime();
}

void Definition_Slime::Change_Color2(Definition_Material_Color* color) {
    Slime_Color2 = color;
    RaiseSlime();
}

void Definition_Slime::Change_Color3(Definition_Material_Color* color) {
    Slime_Color3 = color;
    RaiseSlime();
}

void Definition_Slime::Change_Color_Type(Definition_Slime_Color_Type* color_Type) {
    Slime_Color_Type = color_Type;
    RaiseSlime();
}

void Definition_Slime::Change_Type(Definition_Slime_Material* material) {
    Slime_Material = material;
    RaiseSlime();
}

void Definition_Slime::Change_Decorations_Material(Definition_Decoration_Material* material,
                                                   const Definition_Decoration* decoration) {
    // The loop carries on after a match because several groups may have the same type. No match
    // means no change and no raise.
    for (Slime_Decoration_Group& g : Slime_Decoration_Groups) {
        if (g.Type != decoration)
            continue;
        g.Material = material;
        RaiseSlime();
    }
}

void Definition_Slime::Change_Decorations_Colors(const std::vector<Definition_Material_Color*>& colors,
                                                 const Definition_Decoration* decoration) {
    for (Slime_Decoration_Group& g : Slime_Decoration_Groups) {
        if (g.Type != decoration)
            continue;
        g.Colors = colors;
        RaiseSlime();
    }
}

void Definition_Slime::Change_Decorations_Type(const std::vector<Definition_Decoration*>& decorations,
                                               float percentAdded) {
    // The old groups are moved aside so that the member list can be rebuilt in the chosen order
    // while existing groups are still looked up in kept.
    std::vector<Slime_Decoration_Group> kept = std::move(Slime_Decoration_Groups);
    Slime_Decoration_Groups.clear();
    for (Definition_Decoration* type : decorations) {
        if (Slime_Decoration_Group* existing = Slime_Decoration_Group_For_Decoration(type, kept)) {
            // Copied rather than moved, so a type listed twice finds its group intact the second
            // time and gets two equal groups.
            Slime_Decoration_Groups.push_back(*existing);
            continue;
        }
        const Global_Viewers* viewers = viewers_of(global);
        const VariableDefinition_Viewer* materials = viewers ? viewers->Decorations_Material : nullptr;
        auto* material = dynamic_cast<Definition_Decoration_Material*>(materials ? materials->FirstDefinition() : nullptr);
        // The millisecond tick count, signed as the platform's 32-bit counter reads.
        const auto seed = std::bit_cast<std::int32_t>(engine::Clock::current().tick_count_ms());
        Slime_Decoration_Groups.emplace_back(type, material, nullptr, seed, percentAdded);
    }
    RaiseSlime();
}

void Definition_Slime::Rename(const std::string& newName) {
    data->Name = newName;
    Name = newName;
    RaiseSlime();
}

void Definition_Slime::CreateName() {
    // The record must match the current recipe before it makes a name, otherwise the name would
    // come from the last saved one. Unlike Rename, this does not raise the slime variable, so
    // views hear of the new name just if the caller raises it.
    SaveData();
    data->CreateName();
    Name = data->Name;
}

Slime_Decoration_Group*
Definition_Slime::Slime_Decoration_Group_For_Decoration(const Definition_Decoration* decoration) {
    return Slime_Decoration_Group_For_Decoration(decoration, Slime_Decoration_Groups);
}

// Compares pointers, not names, and returns a pointer into the given vector. Adding or removing
// groups can invalidate it, so use it before the list changes.
Slime_Decoration_Group*
Definition_Slime::Slime_Decoration_Group_For_Decoration(const Definition_Decoration* decoration,
                                                        std::vector<Slime_Decoration_Group>& groups) {
    for (Slime_Decoration_Group& g : groups)
        if (g.Type == decoration)
            return &g;
    return nullptr;
}

Definition_Material_Color* Definition_Slime::FirstDecorationColor() const {
    if (Slime_Decoration_Groups.empty())
        return nullptr;
    const auto& colors = Slime_Decoration_Groups.front().Colors;
    if (!colors || colors->empty())
        return nullptr;
    return colors->front();
}

// Zero is also a possible seed, so it does not by itself show that there are no groups.
std::int32_t Definition_Slime::RandomSeed() const {
    return Slime_Decoration_Groups.empty() ? 0 : Slime_Decoration_Groups.front().RandomSeed;
}

bool Definition_Slime::Slime_IsGlowInTheDark() const {
    return Slime_Material && Slime_Material->IsGlowInTheDark;
}

// A group whose type is named None does not count, even with a glowing material. Otherwise an
// undecorated slime could get the dark background.
bool Definition_Slime::DecorationGroup_IsGlowInTheDark(const Slime_Decoration_Group& group) {
    return group.Material && group.Material->IsGlowInTheDark && group.Type && group.Type->Name != kNone;
}

bool Definition_Slime::Decoration_IsGlowInTheDark() const {
    for (const Slime_Decoration_Group& g : Slime_Decoration_Groups)
        if (DecorationGroup_IsGlowInTheDark(g))
            return true;
    return false;
}

engine::Color Definition_Slime::Background_Color_Slime() const {
    return IsGlowInTheDark() ? engine::Color(0.1f, 0.1f, 0.1f, 1.0f) : engine::Color(0.9f, 0.9f, 0.9f, 1.0f);
}

bool Definition_Slime::ShouldSpin() const {
    const VariableBool* spin = global && global->Variables ? global->Variables->Bool_ViewerSpinIsOn : nullptr;
    return spin && spin->Value();
}

bool Definition_Slime::ShouldTilt() const {
    const GameState* jar = global && global->GameStates ? global->GameStates->SlimeCell_Jar : nullptr;
    return jar && jar->IsActive();
}

// Overrides the base version without calling it, since the prefab depends on the game state. The
// choice is made once, at creation: an object built as a jar stays one after the jar state ends.
engine::SceneObject& Definition_Slime::CreateSceneObject(engine::SceneObject& parent) {
    BackgroundColor = Background_Color_Slime();
    const Global_Defaults* defaults = global ? global->Defaults : nullptr;
    const engine::Prefab* made = nullptr;
    if (defaults)
        made = ShouldTilt() ? defaults->Template_Jar : defaults->Template_Slime;
    engine::SceneObject& object = SceneObjectExtension::CreateSceneObject(parent.scene(), made, &parent);
    if (auto* cell = object.get_component_in_children<Definition_Cell>())
        cell->SetupDefinition(*this);
    return object;
}

Data_Slime Definition_Slime::RecipeRecord() const {
    // Starts from a copy of data so that record fields the recipe does not cover, such as Name,
    // carry over.
    Data_Slime r = *data;
    r.Color1 = name_of(Slime_Color1);
    r.Color2 = name_of(Slime_Color2);
    r.Color3 = name_of(Slime_Color3);
    r.ColorType = name_of(Slime_Color_Type);
    r.Material = name_of(Slime_Material);
    r.Decorations.clear();
    r.Decorations.reserve(Slime_Decoration_Groups.size());
    const bool several = Slime_Decoration_Groups.size() > 1;
    const bool solid = Slime_Color_Type && Slime_Color_Type->Name == kSolid;
    for (std::size_t i = 0; i < Slime_Decoration_Groups.size(); ++i) {
        const Slime_Decoration_Group& g = Slime_Decoration_Groups[i];
        Data_Decoration& d = r.Decorations.emplace_back();
        d.Type = g.Type ? g.Type->Name : std::string(kNone);
        d.Material = g.Material ? g.Material->Name : std::string(kMatte);
        // Unset and empty colours differ. Unset is written as White, while a set but empty list
        // writes no colour names and leaves just the markers, if there are some.
        if (g.Colors) {
            for (const Definition_Material_Color* c : *g.Colors)
                d.Colors.push_back(name_of(c));
        } else {
            d.Colors.emplace_back(kWhite);
        }
        // Markers share the list with colour names and are filtered out again in FillFrom. With
        // two groups, a colour type other than Solid and a first group of one colour at
        // PercentAdded 0.5, the first list holds the colour, then Multi, MultiColor and
        // PercentAdded. The second group can get just the PercentAdded marker. A missing colour
        // type counts as not solid.
        if (i == 0 && several)
            d.Colors.emplace_back(Data_Decoration::Marker_Multi);
        if (i == 0 && !solid)
            d.Colors.emplace_back(Data_Decoration::Marker_MultiColor);
        if (g.PercentAdded < 1.0f)
            d.Colors.emplace_back(Data_Decoration::Marker_PercentAdded);
        d.RandomSeed = g.RandomSeed;
        d.PercentAdded = g.PercentAdded;
        d.HasPercentAdded = true;
    }
    return r;
}

SaveValue Definition_Slime::SaveData() {
    *data = RecipeRecord();
    return SaveValue::record(data);
}

void Definition_Slime::LoadData(const SaveValue& loadData) {
    // With nothing to load, the pointers are looked up again from the slime's own record, so
    // unsaved changes to the recipe are dropped.
    if (loadData.is_none()) {
        FillFrom(*data);
        return;
    }
    const Data_Slime* record = loadData.as<Data_Slime>();
    if (!record)
        throw SaveDataTypeError(SaveId(), "record Data_Slime", loadData);
    FillFrom(*record);
}

// Replaces the whole recipe without raising the slime variable. Name and data are set first,
// because the lookups below read the names from data rather than from the argument.
void Definition_Slime::FillFrom(const Data_Slime& record) {
    data->CopyFrom(record);
    Name = data->Name;
    const Global_Viewers* v = viewers_of(global);
    if (!v)
        engine::Log::error("MISSING SOMETHING viewers " + name);
    // Lets each lookup name its viewer by member pointer and yields null when there is no
    // registry. Loading then continues, with each lookup logging an error and leaving a null
    // reference.
    const auto view = [v](VariableDefinition_Viewer* Global_Viewers::*field) {
        return v ? v->*field : nullptr;
    };
    using V = Global_Viewers;
    Slime_Color1 = resolve<Definition_Material_Color>(view(&V::Slime_Color_1), data->Color1, "Slime_Color_1");
    Slime_Color2 = resolve<Definition_Material_Color>(view(&V::Slime_Color_2), data->Color2, "Slime_Color_2");
    Slime_Color3 = resolve<Definition_Material_Color>(view(&V::Slime_Color_3), data->Color3, "Slime_Color_3");
    Slime_Material = resolve<Definition_Slime_Material>(view(&V::Slime_Type), data->Material, "Slime_Type");
    Slime_Color_Type =
        resolve<Definition_Slime_Color_Type>(view(&V::Slime_Color_Type), data->ColorType, "Slime_Color_Type");

    Slime_Decoration_Groups.clear();
    auto* generic = global && global->Defaults
                        ? dynamic_cast<Definition_Material_Color*>(global->Defaults->GenericDefinition_Color)
                        : nullptr;
    for (const Data_Decoration& d : data->Decorations) {
        // A decoration without a type name is dropped, so the slime can end up with fewer groups
        // than the record has entries.
        if (d.Type.empty())
            continue;
        auto* type = resolve<Definition_Decoration>(view(&V::Decorations_Type), d.Type, "Decorations_Type");
        auto* material = resolve<Definition_Decoration_Material>(view(&V::Decorations_Material), d.Material,
                                                                 "Decorations_Material");
        std::vector<Definition_Material_Color*> colors;
        // An entry with no strings at all gets the generic colour, which may be null. One holding
        // just markers skips this branch and ends with an empty colour list, matching how
        // RecipeRecord writes an empty list with markers.
        if (d.Colors.empty()) {
            colors.push_back(generic);
        } else {
            for (const std::string& c : d.Colors)
                if (!Data_Decoration::IsMarker(c))
                    colors.push_back(resolve<Definition_Material_Color>(view(&V::Decorations_Colors), c,
                                                                        "Decorations_Colors"));
        }
        Slime_Decoration_Groups.emplace_back(type, material, &colors, d.RandomSeed, d.PercentAdded);
    }
}

PLUMBIX_ASSET_CLASS(Definition_Slime, Definition)
