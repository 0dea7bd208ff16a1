/*
 * Turns a shape and a few numbers from asset data into a sprite made by the sprite factory.
 * Loading calls Sprite() so that the picture is ready early, and later calls return the same
 * object. Fields changed after a successful build therefore have no effect on it.
 */
#include "input/generated_sprite.h"

#include "engine/assets/asset_fields.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_factory.h"

#include <algorithm>

// Constructor and destructor are defined here because unique_ptr needs the complete engine::Sprite
// type to delete it.
Generated_Sprite::Generated_Sprite() = default;
Generated_Sprite::~Generated_Sprite() = default;

void Generated_Sprite::describe(engine::AssetFields<Generated_Sprite>& f) {
    using S = Generated_Sprite;
    f.enumeration("Shape", &S::Shape,
                  {{"RoundedRect", ShapeType::RoundedRect},
                   {"RoundedOutline", ShapeType::RoundedOutline},
                   {"Circle", ShapeType::Circle},
                   {"SoftShadow", ShapeType::SoftShadow},
                   {"Gradient", ShapeType::Gradient}});
    f.field("Radius", &S::Radius);
    f.field("Width", &S::Width);
    f.field("Blur", &S::Blur);
    f.field("Opacity", &S::Opacity);
    f.field("Height", &S::Height);
    f.field("Top", &S::Top);
    f.field("Bottom", &S::Bottom);
}

void Generated_Sprite::on_loaded() {
    Sprite();
}

const engine::Sprite* Generated_Sprite::Sprite() {
    if (sprite_)
        return sprite_.get();
    // A radius of 0 or less becomes 1, which also keeps the outline's width range of 0.5 to r in
    // order.
    const int r = std::clamp(Radius, 1, 512);
    switch (Shape) {
    case ShapeType::RoundedRect:
        sprite_ = engine::SpriteFactory::rounded_rect(r);
        break;
    case ShapeType::RoundedOutline:
        sprite_ = engine::SpriteFactory::rounded_outline(r, std::clamp(Width, 0.5f, float(r)));
        break;
    case ShapeType::Circle:
        sprite_ = engine::SpriteFactory::circle(2 * r);
        break;
    case ShapeType::SoftShadow:
        sprite_ =
            engine::SpriteFactory::soft_shadow(r, std::clamp(Blur, 1, 256), std::clamp(Opacity, 0.0f, 1.0f));
        break;
    case ShapeType::Gradient:
        // The least height follows the radius: 24 gives 50, so a Height of 64 stands, while 100
        // gives 202. Even a radius of 512 needs only 1026, below the upper bound.
        sprite_ = engine::SpriteFactory::gradient(r, std::clamp(Height, 2 * r + 2, 2048), Top, Bottom);
        break;
    }
    // A Shape outside the enumeration builds nothing; null is returned and the next call tries
    // again.
    if (sprite_)
        sprite_->name = name;
    return sprite_.get();
}

const engine::Sprite* Generated_Sprite::Of(engine::Asset* asset) {
    // A null asset or one of another class gives null.
    auto* g = dynamic_cast<Generated_Sprite*>(asset);
    return g ? g->Sprite() : nullptr;
}

PLUMBIX_ASSET_CLASS(Generated_Sprite, engine::Asset)
