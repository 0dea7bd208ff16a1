#pragma once
// The picture of a making choice in its grid cell: a glossy drop tinted with the choice's colour or, for
// choices without one (slime and colour types), with the palette colour at the item's place in its viewer, so
// neighbouring choices look apart. A rainbow colour shows the palette's colours round the drop.
#include "engine/core/color.h"
#include "engine/scene/component.h"

#include <vector>

namespace engine {
class Image;
}
class Definition;
class Definition_Material_Color;

class Making_Cell : public engine::Component {
public:
    engine::Image* body = nullptr;
    std::vector<engine::Image*> rainbow; // hidden unless the colour is a rainbow
    const std::vector<Definition_Material_Color*>* palette = nullptr;

    // The colour definition shown at index of its viewer stands for (none without palette or colour).
    const Definition_Material_Color* Tint(const Definition& definition, int index) const;

protected:
    void start() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }
};
