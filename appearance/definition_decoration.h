#pragma once
// A decoration type (sprinkles, beads...) and a decoration group on a slime (a type with its
// material and colours).
#include "data/definition.h"

#include <vector>

class Global_Properties;
class Definition_Decoration_Group_Link;
class Definition_Decoration_Material;
class Definition_Material_Color;
class Slime_Decoration_Variation;

class Definition_Decoration : public Definition {
public:
    Global_Properties* global = nullptr;
    Definition_Decoration_Material* defaultMaterial = nullptr; // may be absent
    std::vector<Definition_Material_Color*> defaultColors;     // may be empty
    std::vector<Slime_Decoration_Variation*> SlimeDecorationVariations;

    static void describe(engine::AssetFields<Definition_Decoration>& f);

    // defaultMaterial; else the first item of the registry's decoration-material viewer when it is a decoration
    // material; else nothing.
    Definition_Decoration_Material* DefaultMaterial() const;
    // defaultColors, or a one-element array holding Global_Defaults::GenericDefinition_Color.
    std::vector<Definition_Material_Color*> DefaultColors() const;
    // Some variation has a part coloured (ColorCanBeChanged) or finished (MaterialCanBeChanged)
    // by the player's choice.
    bool ColorCanBeChanged() const;
    bool MaterialCanBeChanged() const;

    engine::SceneObject& CreateSceneObject(engine::SceneObject& parent) override;
};

class Definition_Decoration_Group : public Definition {
public:
    Definition_Decoration* Decoration = nullptr;

    static void describe(engine::AssetFields<Definition_Decoration_Group>& f);

    Definition_Decoration_Group() = default;
    Definition_Decoration_Group(const Definition_Decoration_Group& other);
    ~Definition_Decoration_Group() override;

    // Makes the base scene object, remembers it and shows the group's colours on its cell.
    engine::SceneObject& CreateSceneObject(engine::SceneObject& parent) override;
    void UpdateColors();
    // The scene object last made for the group, while it exists.
    engine::SceneObject* SceneObject() const;

private:
    friend class Definition_Decoration_Group_Link;
    Definition_Decoration_Group_Link* link_ = nullptr;
};
