#pragma once
// The shared holder of the slime tuning: parameter pairs per speed game state, the clay sets and
// the batch size of the vertex and morph jobs.
#include "core/singleton.h"
#include "sim/slime_parameters_gaussian.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AssetDatabase;
}
struct Slime_Globals;

class Shared : public Singleton<Shared> {
public:
    struct GameStateParameters {
        // The speed game state: its display name and whether it is active.
        std::string GameStateName;
        bool GameStateActive = false;
        Slime_Parameters_Gaussian* Hole = nullptr;
        Slime_Parameters_Gaussian* Stretch = nullptr;
    };

    Slime_Globals* global = nullptr;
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

    // The parameter sets in force. Never null: a missing set falls back to a built-in default.
    Slime_Parameters_Gaussian& Hole(bool isClay);
    Slime_Parameters_Gaussian& Stretch(bool isClay);
    // Null when there are no entries.
    GameStateParameters* GameStateParameters_Active();
    GameStateParameters* GameStateParameters_ForName(std::string_view name);

    // Rates of every set for the last frame's duration.
    void Update_Rate();
    void Update_Rate(float dt);

    // Wires the authored sets of assets/sim: "Hole_Normal" and "Stretch_Normal" for the game state
    // "Normal", and the clay sets. Missing assets are reported and left out.
    void UseAuthoredParameters(const engine::AssetDatabase& db);

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    Slime_Parameters_Gaussian& Fallback(bool hole);
    Slime_Parameters_Gaussian fallbackHole_;
    Slime_Parameters_Gaussian fallbackStretch_;
};
