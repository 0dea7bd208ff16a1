#pragma once
// The shell's slime context (the slime materials answer; nothing is being made), kept on the scene's
// first object so that it outlives every component that reads it.
#include "appearance/slime_context.h"
#include "appearance/slime_recipe_materials.h"
#include "engine/scene/component.h"

class ShellContext : public engine::Component {
public:
    ShellContext() { context.SetMaterial(&materials); }

    Slime_Context context;
    Slime_Recipe_Materials materials{context};

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
