/*
 * Turns the times of a set into per-frame rates and names the fields by which a set is described
 * to the asset code. Update_Rate needs the current frame's dt before Rate is used, since a rate
 * holds for one frame length.
 */
#include "engine/assets/asset_fields.h"
#include "sim/slime_parameters_gaussian.h"

#include <algorithm>

void Slime_Parameters_Gaussian_Values::Time_Rate::Update_Rate(float dt) {
    // With a dt of 0.02, a Time of 0.1 gives a Rate of 0.2, and a Time of 0.01 gives 0.02 / 0.02 =
    // 1.
    float span = std::max(dt, Time);
    // A zero-length frame with a zero Time would divide 0 by 0; it covers the whole Time.
    Rate = span > 0.0f ? dt / span : 1.0f;
}

void Slime_Parameters_Gaussian_Values::Time_Rate::describe(engine::AssetFields<Time_Rate>& f) {
    // Rate is derived: the next Update_Rate overwrites a value set through this field.
    f.field("Time", &Time_Rate::Time).field("Rate", &Time_Rate::Rate);
}

void Slime_Parameters_Gaussian_Values::Update_Rate(float dt) {
    Move.Update_Rate(dt);
    Relax.Update_Rate(dt);
}

void Slime_Parameters_Gaussian_Values::describe(engine::AssetFields<Slime_Parameters_Gaussian_Values>& f) {
    using V = Slime_Parameters_Gaussian_Values;
    f.field("Width", &V::Width)
        .field("Depth", &V::Depth)
        .field("FallOff", &V::FallOff)
        .field("DistanceFromEdge", &V::DistanceFromEdge)
        .field("Move", &V::Move)
        .field("Relax", &V::Relax)
        .field("SlowDown_Move", &V::SlowDown_Move)
        .field("SlowDown_Relax", &V::SlowDown_Relax);
}

void Slime_Parameters_Gaussian::describe(engine::AssetFields<Slime_Parameters_Gaussian>& f) {
    f.field("Values", &Slime_Parameters_Gaussian::Values);
}

PLUMBIX_ASSET_CLASS(Slime_Parameters_Gaussian, engine::Asset)
