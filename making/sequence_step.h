#pragma once
// The items of a step sequence: steps (each shown by entering its game state) and ordered step
// lists, which may nest.
#include "engine/assets/asset_class.h"

#include <vector>

class GameState;
class Slime_Ingredient;

class Sequence_Item : public engine::Asset {
public:
    static void describe(engine::AssetFields<Sequence_Item>&) {}
};

class Sequence_Step : public Sequence_Item {
public:
    ::GameState* GameState = nullptr; // may be absent

    static void describe(engine::AssetFields<Sequence_Step>& f);

    // The game state is present and active.
    bool IsActive() const;
    void EnterGameState() const;
};

// Pours Ingredient while it is shown.
class Sequence_Step_Ingredient : public Sequence_Step {
public:
    Slime_Ingredient* Ingredient = nullptr;
    static void describe(engine::AssetFields<Sequence_Step_Ingredient>& f);
};

class Sequence_Step_Design : public Sequence_Step {
public:
    static void describe(engine::AssetFields<Sequence_Step_Design>&) {}
};

class Sequence_Step_List : public Sequence_Item {
public:
    std::vector<Sequence_Item*> steps; // steps and nested lists; absent entries are skipped

    static void describe(engine::AssetFields<Sequence_Step_List>& f);

    // The steps in order, nested lists expanded in place. A new list each call.
    std::vector<Sequence_Step*> Steps() const;

private:
    void AppendSteps(std::vector<Sequence_Step*>& out, int depth) const;
};
