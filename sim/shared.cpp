#include "sim/shared.h"

#include "engine/assets/asset_database.h"
#include "engine/core/log.h"
#include "sim/slime_globals.h"

Slime_Parameters_Gaussian& Shared::Fallback(bool hole) { return hole ? fallbackHole_ : fallbackStretch_; }

Slime_Parameters_Gaussian& Shared::Hole(bool isClay) {
    Slime_Parameters_Gaussian* p = nullptr;
    if (isClay)
        p = clayHole;
    else if (global && global->AddClayBowlActive)
        p = claySlimeHole;
    else if (GameStateParameters* g = GameStateParameters_Active())
        p = g->Hole;
    return p ? *p : Fallback(true);
}

Slime_Parameters_Gaussian& Shared::Stretch(bool isClay) {
    Slime_Parameters_Gaussian* p = nullptr;
    if (isClay)
        p = clayStretch;
    else if (global && global->AddClayBowlActive)
        p = claySlimeStretch;
    else if (GameStateParameters* g = GameStateParameters_Active())
        p = g->Stretch;
    return p ? *p : Fallback(false);
}

Shared::GameStateParameters* Shared::GameStateParameters_Active() {
    for (auto& g : gameStateParameters)
        if (g.GameStateActive) return &g;
    return GameStateParameters_ForName("Normal");
}

Shared::GameStateParameters* Shared::GameStateParameters_ForName(std::string_view name) {
    for (auto& g : gameStateParameters)
        if (g.GameStateName == name) return &g;
    return gameStateParameters.empty() ? nullptr : &gameStateParameters.back();
}

void Shared::Update_Rate() { Update_Rate(engine::Time::delta_time()); }

void Shared::Update_Rate(float dt) {
    for (auto& g : gameStateParameters) {
        if (g.Hole) g.Hole->Values.Update_Rate(dt);
        if (g.Stretch) g.Stretch->Values.Update_Rate(dt);
    }
    for (Slime_Parameters_Gaussian* p : {claySlimeHole, claySlimeStretch, clayHole, clayStretch})
        if (p) p->Values.Update_Rate(dt);
    fallbackHole_.Values.Update_Rate(dt);
    fallbackStretch_.Values.Update_Rate(dt);
}

void Shared::UseAuthoredParameters(const engine::AssetDatabase& db) {
    auto get = [&](const char* name) {
        auto* p = db.get<Slime_Parameters_Gaussian>(name);
        if (!p) SceneObjectExtension::MissingSomething(*this, name);
        return p;
    };
    gameStateParameters.clear();
    gameStateParameters.push_back({"Normal", false, get("Hole_Normal"), get("Stretch_Normal")});
    claySlimeHole = get("Hole_ClaySlime");
    claySlimeStretch = get("Stretch_ClaySlime");
    clayHole = get("Hole_Clay");
    clayStretch = get("Stretch_Clay");
}
