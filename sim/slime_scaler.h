#pragma once
// Grows the slime sheet as glue (and shaving foam) is poured: the local scale of slimeObject
// follows the amount poured, never below 0.0001.
#include "appearance/slime_context.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace engine {
class SceneObject;
}
class Global_Properties;
class VariableAnimationCurve;

class Slime_Scaler : public engine::Component {
public:
    static constexpr float MinimumScale = 0.0001f;

    Global_Properties* global = nullptr;
    const Slime_Context* context; // the making sequence's pours
    engine::SceneObject* slimeObject = nullptr;
    VariableAnimationCurve* scaledWidth = nullptr; // x and y over the amount poured; may be absent
    glm::vec3 scale{1.0f};                         // the last scale applied

    Slime_Scaler(Global_Properties* theGlobal, engine::SceneObject* theSlimeObject,
                 VariableAnimationCurve* theScaledWidth = nullptr, const Slime_Context* theContext = nullptr)
        : global(theGlobal), context(theContext ? theContext : &Slime_Context::Idle()), slimeObject(theSlimeObject),
          scaledWidth(theScaledWidth) {}

    void UpdateScale();
    // The amount poured, 0..1 unclamped, from the active glue and foam steps.
    float PouredAmount() const;

protected:
    void on_create() override;
    void start() override { UpdateScale(); }
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
