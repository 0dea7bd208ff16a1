#pragma once
// The shared holder of the slime tuning: parameter pairs per speed game state, the clay sets and
// the batch size of the vertex and morph jobs.
#include "core/singleton.h"
#include "appearance/slime_context.h"
#include "engine/assets/asset_class.h"
#include "sim/slime_parameters_gaussian.h"

#include <string_view>
#include <vector>

namespace engine {
class AssetDatabase;
}
class GameState;
class Global_Properties;
class Shared_Settings;

class Shared : public Singleton<Shared> {
public:
    struct GameStateParameters {
        ::GameState* GameState = nullptr; // the speed game state
        Slime_Parameters_Gaussian* Hole = nullptr;
        Slime_Parameters_Gaussian* Stretch = nullptr;
        static void describe(engine::AssetFields<GameStateParameters>& f);
    };

    Global_Properties* global = nullptr;
    const Slime_Context* context = &Slime_Context::Idle(); // the making sequence's clay bowl
    std::vector<GameStateParameters> gameStateParameters; // the last entry is the fallback
    Slime_Parameters_Gaussian* claySlimeHole = nullptr;
    Slime_Parameters_Gaussian* claySlimeStretch = nullptr;
    Slime_Parameters_Gaussian* clayHole = nullptr;
    Slime_Parameters_Gaussian* clayStretch = nullptr;
    float DecorationGroupScale = 0.75f;
    float DeepHoleThreshold = 0.05f;
    float DecorationsNormalAdjustment = 0.0f;
    int InnerLoopBatchCount = 64;

    static const char* SingletonTypeName() { return "Shared"; }

    // The parameter sets in force: clay, the clay-into-slime bowl, or the active speed state's.
    // Never null: a missing set falls back to a built-in default.
    Slime_Parameters_Gaussian& Hole(bool isClay);
    Slime_Parameters_Gaussian& Stretch(bool isClay);
    // The first entry whose state is active, else the one named "Normal". Null without entries.
    GameStateParameters* GameStateParameters_Active();
    // The first entry whose state's display name is name, else the last entry. Null without entries.
    GameStateParameters* GameStateParameters_ForName(std::string_view name);

    // Rates of every set for the last frame's duration.
    void Update_Rate();
    void Update_Rate(float dt);

    // Takes the authored settings "Shared_Settings" (speed entries, clay sets, decoration values,
    // batch size). Without them, "Hole_Normal" and "Stretch_Normal" become the only entry and the
    // clay sets are looked up by name. Missing assets are reported and left out.
    void UseAuthoredParameters(const engine::AssetDatabase& db);
    void UseSettings(const Shared_Settings& settings);

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    Slime_Parameters_Gaussian& Fallback(bool hole);
    Slime_Parameters_Gaussian fallbackHole_;
    Slime_Parameters_Gaussian fallbackStretch_;
};

// The authored values of Shared.
class Shared_Settings : public engine::Asset {
public:
    std::vector<Shared::GameStateParameters> gameStateParameters;
    Slime_Parameters_Gaussian* claySlimeHole = nullptr;
    Slime_Parameters_Gaussian* claySlimeStretch = nullptr;
    Slime_Parameters_Gaussian* clayHole = nullptr;
    Slime_Parameters_Gaussian* clayStretch = nullptr;
    float DecorationGroupScale = 0.75f;
    float DeepHoleThreshold = 0.05f;
    float DecorationsNormalAdjustment = 0.0f;
    int InnerLoopBatchCount = 64;

    static void describe(engine::AssetFields<Shared_Settings>& f);
};
