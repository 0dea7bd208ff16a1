#pragma once
// The decorations of a small preview: a catalogue slime (its recipe's decorations), a decoration
// type or a decoration group laid out on a sphere of radius 0.5 in the preview object's own space,
// or a slime in a small jar on the jar's circle of points,
// placed and drawn after every frame's updates as seen from the interface camera. The layout is
// rebuilt once per set-up (every frame while the small-slime positions' Debug is set), with the
// shared generator seeded by the recipe (0 for a type or a group) and restored afterwards, so a
// preview looks the same every time.
#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class SceneObject;
} // namespace engine
class Definition_Decoration;
class Definition_Decoration_Group;
class Definition_Slime;
class Global_Properties;
class Slime_Decorations;

class Slime_Decorations_Mini : public engine::Component {
public:
    static constexpr float Radius = 0.5f;

    Global_Properties* global = nullptr;
    Slime_Decorations* slimeDecorations = nullptr;
    engine::Camera* camera = nullptr; // seen from; null: the one with the preview's layer, if any
    bool initalized = false;
    bool drawOnce = false;
    Definition_Slime* slime = nullptr;
    const Definition_Decoration* decoration = nullptr;
    const Definition_Decoration_Group* decorationGroup = nullptr;
    bool inJar = false; // the slime is laid out for a small jar

    Slime_Decorations_Mini(Global_Properties* theGlobal, Slime_Decorations* decorations)
        : global(theGlobal), slimeDecorations(decorations) {}

    // A child "Decorations" of parent at the local position, whose radius-0.5 sphere is scaled to
    // the preview's size, carrying the decorations and their preview; unitScale as the
    // decorations' (Slime_Decorations::unitScale).
    static Slime_Decorations_Mini& Create(engine::SceneObject& parent, Global_Properties* global,
                                          glm::vec3 position, glm::vec3 scale, float unitScale = 1.0f);

    void SetupAsSlime(Definition_Slime* theSlime);
    void SetupAsJar(Definition_Slime* theSlime);
    void SetupAsDecoration(const Definition_Decoration& theDecoration);
    void SetupAsDecorationGroup(const Definition_Decoration_Group& theGroup);
    // Shows nothing until the next set-up.
    void Clear();
    // Lays the stored item out again.
    void Rebuild();

protected:
    void on_create() override;
    void late_update() override;
    bool wants_update() const override { return false; }

private:
    int MaxNum();
    engine::Camera* Camera();
};
