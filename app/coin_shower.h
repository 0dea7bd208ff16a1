#pragma once
// Gold coins raining into a tray: a fixed pool of physics coins dropped in turn onto a static
// floor between walls. Every time a coin strikes the floor its hit sound plays, louder for a harder
// hit; a coin that has lain still for a while is picked up and dropped again, so the pool (and the
// bodies) stay the same however long it runs. Its randomness is its own.
#include "engine/scene/component.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Material;
class Mesh;
class RigidBody;
class SceneObject;
class SoundPlayer;
} // namespace engine

class CoinShower : public engine::Component {
public:
    engine::SoundPlayer* sounds = nullptr;
    std::string hit_sound = "Coin Hit";
    // Called with the number of floor hits so far.
    std::function<void(int)> on_hit;

    // Builds the floor (mesh and collider), the walls and count coins; the meshes and materials
    // must outlive the shower. The floor's top is at floor_y; coins fall from drop_height above it.
    void build(engine::Mesh& coin_mesh, engine::Material& coin_material, engine::Mesh& floor_mesh,
               engine::Material& floor_material, int count, float floor_y, float width, float drop_height);

    // Drops every coin again, one after another.
    void drop_all();

    int hits() const { return hits_; }
    std::size_t coin_count() const { return coins_.size(); }
    engine::SceneObject* floor() const { return floor_; }

protected:
    bool wants_late_update() const override { return false; }
    void update() override;

private:
    struct Coin {
        engine::RigidBody* body = nullptr;
        float wait = 0.0f; // until it is dropped (while held) or picked up (while resting)
        bool held = true;
        float still = 0.0f;
    };
    void drop(Coin& coin);
    void park(Coin& coin);
    float random01();

    std::vector<Coin> coins_;
    engine::SceneObject* floor_ = nullptr;
    float floor_y_ = 0.0f, width_ = 1.0f, drop_height_ = 1.0f;
    int hits_ = 0;
    std::uint32_t random_ = 0x9e3779b9u;
};
