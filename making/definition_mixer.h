#pragma once
// A bowl or an electric mixer the player makes slime in.
#include "data/definition.h"

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

class Definition_Material_Color;
class GameState;
class Mixer_Painter;
class Global_Properties;
class Remote_Parameter_Long;

class Definition_Mixer : public Definition {
public:
    struct ParticlesParameters {
        glm::vec3 Position{0.0f};
        glm::vec3 Rotation{0.0f};
        float Radius = 1.0f;
        float Angle = 0.0f;
        static void describe(engine::AssetFields<ParticlesParameters>& f);
    };

    Global_Properties* global = nullptr;
    ::GameState* GameState = nullptr; // active while this mixer is in use
    std::int32_t Capacity = 1;
    bool IsMixer = false;
    bool IsClear = false;
    ::GameState* Shape = nullptr;        // entered while ingredients are poured into it
    GameEvent* Prepare = nullptr;        // the glue step starts
    GameEvent* AddIngredients = nullptr; // ingredients may be added
    Definition_Material_Color* DefaultColor_Bowl = nullptr;
    Definition_Material_Color* DefaultColor_Mixer = nullptr;
    engine::Asset* Decorations = nullptr; // decoration placement parameters
    ParticlesParameters Particles;
    Remote_Parameter_Long* Coins_Earned_Per_Slime = nullptr; // the remote coins per slime

    static void describe(engine::AssetFields<Definition_Mixer>& f);

    // Capacity × the remote coins per slime.
    std::int64_t CoinsEarned() const;
    std::string Description() const override;
    // The catalogue object, its painters in the mixer's own colours: those whose object is named for
    // the bowl in DefaultColor_Bowl, the others in DefaultColor_Mixer.
    engine::SceneObject& CreateSceneObject(engine::SceneObject& parent) override;
    // In the mixers viewer the painters repaint from the colours the player picked.
    void WillAddToViewer(VariableDefinition_Viewer* viewer, SuperScrollView_Item* item,
                         engine::SceneObject* object) override;
    // Paints with color, or the generic default colour when it is absent.
    void ChangeColor(Mixer_Painter& colorChanger, const Definition_Material_Color* color) const;
};
