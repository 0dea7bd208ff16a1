#pragma once
// The cell component a definition's template carries. Kinds that decorate their scene object
// (backgrounds, brushes, pictures, decorations) hand themselves to it after CreateSceneObject.
#include "engine/scene/component.h"

class Definition;

class Definition_Cell : public engine::Component {
public:
    virtual void SetupDefinition(Definition& definition) = 0;

protected:
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
