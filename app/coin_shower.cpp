/*
 * Runs a fixed pool of coins through a cycle: held aside, dropped into the tray, lying still, held
 * again. build makes the bodies once and starts the first round through drop_all; from then on
 * update moves each coin along by its two timers, wait while held and still while loose. park and
 * drop are the only places that switch a coin's held flag, and they change its gravity, velocity
 * and position along with it.
 */
#include "coin_shower.h"

#include "engine/audio/sound_player.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kCoinRadius = 0.2f, kCoinThickness = 0.05f;
constexpr float kRestSeconds = 3.0f; // lying still this long: picked up
// Coin i of a round falls about i * 0.28 s after the call, so the last of ten comes after 2.52 s.
constexpr float kDropInterval = 0.28f; // between coins of one drop_all
// Parked coins stand one unit apart from here on, more than their 0.4 diameter, so they do not
// touch each other.
constexpr float kParkX = 40.0f;
} // namespace

void CoinShower::build(engine::Mesh& coin_mesh, engine::Material& coin_material, engine::Mesh& floor_mesh,
                       engine::Material& floor_material, int count, float floor_y, float width,
                       float drop_height) {
    floor_y_ = floor_y;
    width_ = width;
    drop_height_ = drop_height;
    engine::Scene& s = scene();
    constexpr float kSlab = 0.3f, kDepth = 1.2f;

    floor_ = &s.create_object("Floor", &scene_object());
    // The slab's centre lies half its height below floor_y, which puts its top exactly there: for
    // floor_y 0 the centre is at -0.15.
    floor_->transform().local_position = {0.0f, floor_y - kSlab * 0.5f, 0.0f};
    floor_->add_component<engine::MeshFilter>().set_shared_mesh(&floor_mesh);
    floor_->add_component<engine::MeshRenderer>().set_shared_material(&floor_material);
    auto& ground = floor_->add_component<engine::RigidBody>();
    ground.set_box({width + 0.4f, kSlab, kDepth});
    ground.set_mass(0.0f);
    ground.set_friction(0.6f);
    ground.set_restitution(0.35f);
    // Invisible walls keep the coins in the tray.
    const glm::vec3 walls[4][2] = {{{-width * 0.5f - 0.1f, 0, 0}, {0.2f, 4, kDepth}},
                                   {{width * 0.5f + 0.1f, 0, 0}, {0.2f, 4, kDepth}},
                                   {{0, 0, -kDepth * 0.5f}, {width, 4, 0.2f}},
                                   {{0, 0, kDepth * 0.5f}, {width, 4, 0.2f}}};
    // Each wall is 4 high and centred 2 above floor_y, so it stands on the floor's level. The side
    // walls' inner faces are at plus and minus width / 2.
    for (const auto& w : walls) {
        auto& o = s.create_object("Wall", &scene_object());
        o.transform().local_position = w[0] + glm::vec3(0, floor_y + 2.0f, 0);
        auto& b = o.add_component<engine::RigidBody>();
        b.set_box(w[1]);
        b.set_mass(0.0f);
    }

    // A negative count gives an empty pool.
    coins_.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < coins_.size(); ++i) {
        auto& o = s.create_object("Coin", &scene_object());
        o.add_component<engine::MeshFilter>().set_shared_mesh(&coin_mesh);
        o.add_component<engine::MeshRenderer>().set_shared_material(&coin_material);
        auto& b = o.add_component<engine::RigidBody>();
        b.set_cylinder(kCoinRadius, kCoinThickness + 0.02f);
        b.set_mass(0.05f);
        b.set_friction(0.5f);
        b.set_restitution(0.45f);
        // Only floor contacts count; coins striking walls or each other are ignored. The volume is
        // six times the impulse, held between 0.3 and 1: an impulse of 0.1 plays at 0.6, and one
        // above about 0.17 at full volume.
        b.on_collision_enter = [this](const engine::Collision& c) {
            if (c.other != floor_)
                return;
            ++hits_;
            if (sounds)
                sounds->play_one_shot(hit_sound, std::clamp(c.impulse * 6.0f, 0.3f, 1.0f));
            if (on_hit)
                on_hit(hits_);
        };
        coins_[i].body = &b;
    }
    // Comes last because park uses the body of every coin.
    drop_all();
}

// A 32-bit xorshift step. The top 24 bits divided by 2^24 give a value from 0 up to but not
// including 1, which a float holds exactly. The state must never be 0, or it would stay 0; the
// fixed seed makes each run draw the same sequence.
float CoinShower::random01() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void CoinShower::drop_all() {
    float wait = 0.0f;
    for (Coin& c : coins_) {
        c.wait = wait;
        wait += kDropInterval;
        park(c);
    }
}

// A held coin waits far to the side, weightless: it stays in the world, so taking it up and
// dropping it again costs the world nothing.
void CoinShower::park(Coin& c) {
    // The coin's index comes from its address, so c must be an element of coins_ and not a copy.
    c.held = true;
    c.body->set_use_gravity(false);
    c.body->set_linear_velocity(glm::vec3(0.0f));
    c.body->set_angular_velocity(glm::vec3(0.0f));
    c.body->scene_object().transform().local_position = {kParkX + static_cast<float>(&c - coins_.data()),
                                                         floor_y_, 0.0f};
}

void CoinShower::drop(Coin& c) {
    engine::SceneObject& o = c.body->scene_object();
    // Keeps the coin's centre 0.3 from either side wall, more than its radius: a width of 3 gives
    // x from -1.2 to 1.2.
    const float x = (random01() - 0.5f) * (width_ - 0.6f);
    o.transform().local_position = {x, floor_y_ + drop_height_ + random01() * 0.4f,
                                    (random01() - 0.5f) * 0.3f};
    o.transform().set_local_euler_angles(
        {random01() * 70.0f - 35.0f, random01() * 360.0f, random01() * 70.0f - 35.0f});
    c.body->set_use_gravity(true);
    c.body->set_linear_velocity({(random01() - 0.5f) * 0.6f, -0.5f, 0.0f});
    c.body->set_angular_velocity(
        {random01() * 8.0f - 4.0f, random01() * 4.0f - 2.0f, random01() * 8.0f - 4.0f});
    c.held = false;
    // Without this a coin dropped again would keep its old rest time and be picked up at once.
    c.still = 0.0f;
}

void CoinShower::update() {
    const float dt = scene().time().delta_time;
    for (Coin& c : coins_) {
        if (c.held) {
            c.wait -= dt;
            if (c.wait <= 0.0f)
                drop(c);
            continue;
        }
        // The speed test also catches a coin that lies still but is not yet asleep. One slow frame
        // at the top of a bounce does no harm, since any faster frame sets the time back to 0.
        const bool resting = c.body->sleeping() || (glm::length(c.body->linear_velocity()) < 0.05f &&
                                                    glm::length(c.body->angular_velocity()) < 0.2f);
        c.still = resting ? c.still + dt : 0.0f;
        if (c.still > kRestSeconds ||
            c.body->scene_object().transform().position().y < floor_y_ - 2.0f) { // rested, or escaped
            park(c);
            // Held for 0.15 to 0.65 s, so that coins picked up together do not fall together.
            c.wait = 0.15f + random01() * 0.5f;
        }
    }
}
