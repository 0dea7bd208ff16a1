#include "making/definition_mixer.h"

#include "appearance/definition_material_color.h"
#include "core/game_event.h"
#include "core/game_state.h"
#include "core/global_properties.h"
#include "core/remote_parameter.h"
#include "engine/assets/asset_fields.h"

void Definition_Mixer::ParticlesParameters::describe(engine::AssetFields<ParticlesParameters>& f) {
    f.field("Position", &ParticlesParameters::Position);
    f.field("Rotation", &ParticlesParameters::Rotation);
    f.field("Radius", &ParticlesParameters::Radius);
    f.field("Angle", &ParticlesParameters::Angle);
}

void Definition_Mixer::describe(engine::AssetFields<Definition_Mixer>& f) {
    using M = Definition_Mixer;
    f.field("global", &M::global);
    f.field("GameState", &M::GameState);
    f.field("Capacity", &M::Capacity);
    f.field("IsMixer", &M::IsMixer);
    f.field("IsClear", &M::IsClear);
    f.field("Shape", &M::Shape);
    f.field("Prepare", &M::Prepare);
    f.field("AddIngredients", &M::AddIngredients);
    f.field("DefaultColor_Bowl", &M::DefaultColor_Bowl);
    f.field("DefaultColor_Mixer", &M::DefaultColor_Mixer);
    f.field("Decorations", &M::Decorations);
    f.field("Particles", &M::Particles);
    f.field("Coins_Earned_Per_Slime", &M::Coins_Earned_Per_Slime);
}

std::int64_t Definition_Mixer::CoinsEarned() const {
    const std::int64_t perSlime = Coins_Earned_Per_Slime ? Coins_Earned_Per_Slime->Value() : 0;
    return static_cast<std::int64_t>(Capacity) * perSlime;
}

std::string Definition_Mixer::Description() const {
    std::string text = "出售 " + std::to_string(Capacity) + " " + "个粘液";
    if (Capacity != 1)
        text += "s";
    return text + " (赚 " + std::to_string(CoinsEarned()) + " 金币)";
}

PLUMBIX_ASSET_CLASS(Definition_Mixer, Definition)
