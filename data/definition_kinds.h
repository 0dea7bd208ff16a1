#pragma once
// Small catalogue kinds: backgrounds, brushes, pictures, viewer sections and list markers.
#include "data/definition.h"

namespace engine {
class Texture2D;
}
class VariableDefinition_List;

// Its cell stretches over its parent and tints its image with Color.
class Definition_Background : public Definition {
public:
    engine::Color Color = engine::Color::white();
    static void describe(engine::AssetFields<Definition_Background>& f);
    engine::SceneObject& CreateSceneObject(engine::SceneObject& parent) override;
};

class Definition_Brush : public Definition {
public:
    enum class BrushType : std::int32_t { Brush = 0, Decal = 1 };
    BrushType Type = BrushType::Brush;
    engine::Asset* Sprite = nullptr; // the image the brush draws with
    static void describe(engine::AssetFields<Definition_Brush>& f);
    bool IsBrush() const { return Type == BrushType::Brush; }
    bool IsDecal() const { return Type == BrushType::Decal; }
    engine::SceneObject& CreateSceneObject(engine::SceneObject& parent) override;
};

// A picture; its cell is given Texture (set at run time).
class Definition_Image : public Definition {
public:
    engine::Texture2D* Texture = nullptr;
    static void describe(engine::AssetFields<Definition_Image>&) {}
    engine::SceneObject& CreateSceneObject(engine::SceneObject& parent) override;
};

// A group of items shown as one section of a viewer.
class Definition_Section : public Definition {
public:
    VariableDefinition_List* Items = nullptr;
    bool HasHeader = true;
    static void describe(engine::AssetFields<Definition_Section>& f);
};

// Marker among a viewer's items: an entry that adds a new item to List.
class Definition_ScrollView_Adder : public Definition {
public:
    VariableDefinition_List* List = nullptr;
    static void describe(engine::AssetFields<Definition_ScrollView_Adder>& f);
};

// Marker among a viewer's items: the header of List.
class Definition_ScrollView_Header : public Definition {
public:
    VariableDefinition_List* List = nullptr;
    static void describe(engine::AssetFields<Definition_ScrollView_Header>& f);
};

// Hands definition to the Definition_Cell on object, when it carries one.
void SetupDefinitionCell(engine::SceneObject& object, Definition& definition);
// The base catalogue object of definition under parent, with its cell set up: the CreateSceneObject of
// the kinds that only hand themselves to their cell.
engine::SceneObject& CreateSceneObjectWithCell(engine::SceneObject& parent, Definition& definition);
