#pragma once
// Keeps the ends of a sliced sprite in proportion: after all updates the image covers its parent
// exactly while its sprite is laid out at the sprite's own height (100 pixels per unit).
#include "engine/scene/component.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

class SpriteScaler : public engine::Component {
public:
    engine::Image* image = nullptr;
    engine::RectTransform* parentRect = nullptr;
    engine::RectTransform* imageRect = nullptr;
    float scale = 1.0f;
    bool initialized = false;

    explicit SpriteScaler(engine::Image* theImage) : image(theImage) {}
    void Setup();

protected:
    void late_update() override;
    bool wants_update() const override { return false; }
};
