/*
 * Decides which Gaussian parameter set governs holes and stretches, and refreshes the rates of the
 * sets it can hand out. UseAuthoredParameters fills the pointers first, from one settings asset or
 * from separately named sets. Hole and Stretch then choose anew on each call, so a change of game
 * state or making step takes effect without notification. Update_Rate has to run for each frame's
 * duration to keep the rates in step.
 */
#include "sim/shared.h"

#include "core/game_state.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/asset_fields.h"
#include "engine/core/log.h"
#include "appearance/slime_context.h"
#include "appearance/slime_making_steps.h"

void Shared::GameStateParameters::describe(engine::AssetFields<GameStateParameters>& f) {
    f.field("GameState", &GameStateParameters::GameState)
        .field("Hole", &GameStateParameters::Hole)
        .field("Stretch", &GameStateParameters::Stretch);
}

Slime_Parameters_Gaussian& Shared::Fallback(bool hole) { return hole ? fallbackHole_ : fallbackStretch_; }

// Clay wins over the clay bowl step, which wins over the speed state. A null in the chosen branch
// is not passed on to the next: clay without clayHole goes straight to the built-in set, even if a
// speed state has a Hole.
Slime_Parameters_Gaussian& Shared::Hole(bool isClay) {
    Slime_Parameters_Gaussian* p = nullptr;
    if (isClay)
        p = clayHole;
    else if (context->Making().IsActive(Slime_MakingSteps::Step::Add_Clay_Bowl))
        p = claySlimeHole;
    else if (GameStateParameters* g = GameStateParameters_Active())
        p = g->Hole;
    return p ? *p : Fallback(true);
}

// Keep the order of cases equal to that in Hole, or one slime would take its hole and its stretch
// from different sets.
Slime_Parameters_Gaussian& Shared::Stretch(bool isClay) {
    Slime_Parameters_Gaussian* p = nullptr;
    if (isClay)
        p = clayStretch;
    else if (context->Making().IsActive(Slime_MakingSteps::Step::Add_Clay_Bowl))
        p = claySlimeStretch;
    else if (GameStateParameters* g = GameStateParameters_Active())
        p = g->Stretch;
    return p ? *p : Fallback(false);
}

Shared::GameStateParameters* Shared::GameStateParameters_Active() {
    // With two active states the earlier entry wins, so the order of the list matters.
    for (auto& g : gameStateParameters)
        if (g.GameState && g.GameState->IsActive()) return &g;
    return GameStateParameters_ForName("Normal");
}

Shared::GameStateParameters* Shared::GameStateParameters_ForName(std::string_view name) {
    for (auto& g : gameStateParameters)
        if (g.GameState && g.GameState->Name == name) return &g;
    // Reached when no name matches, including when the entries have no GameState at all.
    return gameStateParameters.empty() ? nullptr : &gameStateParameters.back();
}

void Shared::Update_Rate() { Update_Rate(engine::Time::delta_time()); }

// Covers inactive sets too, so a set chosen after a state change already has rates for the current
// frame.
void Shared::Update_Rate(float dt) {
    for (auto& g : gameStateParameters) {
        if (g.Hole) g.Hole->Values.Update_Rate(dt);
        if (g.Stretch) g.Stretch->Values.Update_Rate(dt);
    }
    for (Slime_Parameters_Gaussian* p : {claySlimeHole, claySlimeStretch, clayHole, clayStretch})
        if (p) p->Values.Update_Rate(dt);
    // The built-in sets can be returned by Hole and Stretch, so they need rates as well.
    fallbackHole_.Values.Update_Rate(dt);
    fallbackStretch_.Values.Update_Rate(dt);
}

void Shared::UseSettings(const Shared_Settings& s) {
    // The entries are copied, but their pointers still refer to the same parameter sets, which
    // this class does not own.
    gameStateParameters = s.gameStateParameters;
    // Gaps are only reported and the entry is kept; the readers above check each pointer before
    // use.
    for (const GameStateParameters& g : gameStateParameters) {
        if (!g.GameState) SceneObjectExtension::MissingSomething(*this, "GameState");
        if (!g.Hole) SceneObjectExtension::MissingSomething(*this, "Hole");
        if (!g.Stretch) SceneObjectExtension::MissingSomething(*this, "Stretch");
    }
    claySlimeHole = s.claySlimeHole;
    claySlimeStretch = s.claySlimeStretch;
    clayHole = s.clayHole;
    clayStretch = s.clayStretch;
    SceneObjectExtension::CheckIfMissing(*this, claySlimeHole, "claySlimeHole");
    SceneObjectExtension::CheckIfMissing(*this, claySlimeStretch, "claySlimeStretch");
    SceneObjectExtension::CheckIfMissing(*this, clayHole, "clayHole");
    SceneObjectExtension::CheckIfMissing(*this, clayStretch, "clayStretch");
    DecorationGroupScale = s.DecorationGroupScale;
    DeepHoleThreshold = s.DeepHoleThreshold;
    DecorationsNormalAdjustment = s.DecorationsNormalAdjustment;
    InnerLoopBatchCount = s.InnerLoopBatchCount;
}

void Shared::UseAuthoredParameters(const engine::AssetDatabase& db) {
    if (const auto* settings = db.get<Shared_Settings>("Shared_Settings")) {
        UseSettings(*settings);
        // The settings asset replaces the named sets entirely; they are not looked up to fill its
        // gaps.
        return;
    }
    auto get = [&](const char* name) {
        auto* p = db.get<Slime_Parameters_Gaussian>(name);
        if (!p) SceneObjectExtension::MissingSomething(*this, name);
        return p;
    };
    gameStateParameters.clear();
    // Without a GameState this entry can be neither active nor matched by name.
    // GameStateParameters_Active finds nothing, asks for "Normal", and gets it as the last entry.
    gameStateParameters.push_back({nullptr, get("Hole_Normal"), get("Stretch_Normal")});
    // On this path the decoration values and the batch size keep what they held before.
    claySlimeHole = get("Hole_ClaySlime");
    claySlimeStretch = get("Stretch_ClaySlime");
    clayHole = get("Hole_Clay");
    clayStretch = get("Stretch_Clay");
}

void Shared_Settings::describe(engine::AssetFields<Shared_Settings>& f) {
    using S = Shared_Settings;
    f.field("gameStateParameters", &S::gameStateParameters)
        .field("claySlimeHole", &S::claySlimeHole)
        .field("claySlimeStretch", &S::claySlimeStretch)
        .field("clayHole", &S::clayHole)
        .field("clayStretch", &S::clayStretch)
        .field("DecorationGroupScale", &S::DecorationGroupScale)
        .field("DeepHoleThreshold", &S::DeepHoleThreshold)
        .field("DecorationsNormalAdjustment", &S::DecorationsNormalAdjustment)
        .field("InnerLoopBatchCount", &S::InnerLoopBatchCount);
}

PLUMBIX_ASSET_CLASS(Shared_Settings, engine::Asset)
