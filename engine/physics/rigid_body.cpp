/*
 * Keeps a body's settings and mirrors them into a Bullet rigid body that lives as long as the
 * component, in a world or out of one. Enabling joins the scene's world; disabling and destruction
 * leave it, and world_ being null means there is nothing to leave. Shape, mass and kinematic
 * changes take effect by leaving and rejoining, while velocity, friction and restitution go
 * straight to the Bullet body.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body_impl.h"

#include <cmath>

namespace engine {
namespace {
std::size_t g_live = 0;
}

RigidBody::RigidBody() : impl_(std::make_unique<Impl>()) {
    ++g_live;
    // Leads from the Bullet object back to this component for code that is handed only the
    // collision object.
    impl_->body.setUserPointer(this);
    impl_->body.setFriction(0.5f);
}

RigidBody::~RigidBody() {
    // The world must let go of the Bullet body here, because impl_ frees it as soon as this
    // destructor body ends.
    if (world_) world_->remove(*this);
    --g_live;
}

std::size_t RigidBody::live_count() { return g_live; }

void RigidBody::on_create() {}

void RigidBody::on_enable() {
    if (world_) return;
    if (PhysicsWorld* w = PhysicsWorld::of(scene())) w->add(*this);
}

void RigidBody::on_disable() {
    if (world_) world_->remove(*this);
}

void RigidBody::on_destroy() {
    if (world_) world_->remove(*this);
}

void RigidBody::rebuild() {
    // The local copy keeps add reachable even if remove clears world_. Outside a world nothing
    // happens here, and shape_dirty stays set for a later join.
    if (PhysicsWorld* w = world_) {
        w->remove(*this);
        w->add(*this);
    }
}

void RigidBody::set_box(const glm::vec3& size) {
    shape_ = Shape::Box;
    size_ = glm::abs(size);
    impl_->shape_dirty = true;
    rebuild();
}

void RigidBody::set_sphere(float radius) {
    shape_ = Shape::Sphere;
    size_ = glm::vec3(2.0f * std::abs(radius));
    impl_->shape_dirty = true;
    rebuild();
}

void RigidBody::set_cylinder(float radius, float height) {
    shape_ = Shape::Cylinder;
    size_ = glm::vec3(2.0f * std::abs(radius), std::abs(height), 2.0f * std::abs(radius));
    impl_->shape_dirty = true;
    rebuild();
}

void RigidBody::set_mass(float mass) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
    // infinity passes it and needs isfinite. An unchanged mass returns early to spare a needless
    // rejoin.
    if (!(mass >= 0.0f) || !std::isfinite(mass) || mass == mass_) return;
    mass_ = mass;
    rebuild();
}

void RigidBody::set_kinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    rebuild();
}

glm::vec3 RigidBody::gravity() const {
    if (!use_gravity_ || is_static() || kinematic_) return glm::vec3(0.0f);
    if (own_gravity_set_) return own_gravity_;
    return world_ ? world_->gravity() : glm::vec3(0.0f);
}

void RigidBody::apply_gravity() {
    btRigidBody& b = impl_->body;
    // Without this flag Bullet would overwrite the body's gravity with the world's when the body
    // is added or the world's gravity is set.
    b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (is_static() || kinematic_) return;
    b.setGravity(to_bt(gravity()));
    // A sleeping body is not integrated, so it has to be woken to feel the new gravity.
    b.activate(true);
}

void RigidBody::set_use_gravity(bool use) {
    use_gravity_ = use;
    apply_gravity();
}

void RigidBody::set_own_gravity(const glm::vec3& gravity) {
    own_gravity_set_ = true;
    own_gravity_ = gravity;
    apply_gravity();
}

void RigidBody::clear_own_gravity() {
    own_gravity_set_ = false;
    apply_gravity();
}

glm::vec3 RigidBody::linear_velocity() const { return to_glm(impl_->body.getLinearVelocity()); }
void RigidBody::set_linear_velocity(const glm::vec3& v) {
    impl_->body.setLinearVelocity(to_bt(v));
    // A zero vector leaves a sleeping body asleep.
    if (v != glm::vec3(0.0f)) impl_->body.activate(true);
}

glm::vec3 RigidBody::angular_velocity() const { return to_glm(impl_->body.getAngularVelocity()); }
void RigidBody::set_angular_velocity(const glm::vec3& w) {
    impl_->body.setAngularVelocity(to_bt(w));
    if (w != glm::vec3(0.0f)) impl_->body.activate(true);
}

float RigidBody::friction() const { return impl_->body.getFriction(); }
void RigidBody::set_friction(float friction) { impl_->body.setFriction(friction); }
float RigidBody::restitution() const { return impl_->body.getRestitution(); }
void RigidBody::set_restitution(float restitution) { impl_->body.setRestitution(restitution); }

bool RigidBody::sleeping() const { return impl_->body.getActivationState() == ISLAND_SLEEPING; }
void RigidBody::wake_up() { impl_->body.activate(true); }

} // namespace engine
