/*
 * Keeps one unowned pointer to the making steps in force, which must stay alive while set; null
 * falls back to a shared idle object.
 */
#include "appearance/slime_making_steps.h"

namespace {
const Slime_MakingSteps* g_current = nullptr;
}

const Slime_MakingSteps& Slime_MakingSteps::Current() {
    static const Slime_MakingSteps idle;
    return g_current ? *g_current : idle;
}

void Slime_MakingSteps::SetCurrent(const Slime_MakingSteps* steps) { g_current = steps; }
