#pragma once
// Keeps the made slime when the player confirms the finished slime: the recipe takes the typed name,
// and a copy of it joins the player's slimes (whose change writes the save file). Stands in until the
// collection's own handling of the finished-slime window exists.
#include "engine/scene/component.h"

namespace engine {
class AssetDatabase;
}
class Definition_Slime;
class Global_Properties;

class Making_Save : public engine::Component {
public:
    Making_Save(Global_Properties* theGlobal, engine::AssetDatabase* theAssets)
        : global(theGlobal), assets(theAssets) {}

    Global_Properties* global = nullptr;
    engine::AssetDatabase* assets = nullptr;

    // The saved copy, or nothing without a current slime.
    Definition_Slime* SaveCurrentSlime();

protected:
    void on_create() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
