#pragma once
// Tuning of holes and stretches: a gaussian around each finger, how fast values follow their
// targets and how fast targets relax, and the slow-downs while nothing touches.
#include "engine/assets/asset_class.h"

struct Slime_Parameters_Gaussian_Values {
    struct Time_Rate {
        float Time = 0.0f; // seconds
        float Rate = 1.0f; // fraction per frame
        // Rate = dt / max(dt, Time): 1 for a Time at or below one frame.
        void Update_Rate(float dt);
        static void describe(engine::AssetFields<Time_Rate>& f);
    };

    float Width = 0.5f;
    float Depth = 1.0f;
    float FallOff = 1.0f;
    float DistanceFromEdge = 1.0f;
    Time_Rate Move;
    Time_Rate Relax;
    float SlowDown_Move = 1.0f;
    float SlowDown_Relax = 1.0f;

    void Update_Rate(float dt);
    static void describe(engine::AssetFields<Slime_Parameters_Gaussian_Values>& f);
};

class Slime_Parameters_Gaussian : public engine::Asset {
public:
    Slime_Parameters_Gaussian_Values Values;
    static void describe(engine::AssetFields<Slime_Parameters_Gaussian>& f);
};
