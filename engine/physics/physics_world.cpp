#include "engine/physics/physics_world.h"

#include "engine/physics/rigid_body.h"
#include "engine/physics/rigid_body_impl.h"
#include "engine/scene/scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

std::vector<PhysicsWorld*>& registry() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

// A contact starts when the bodies come this close and lasts while they stay within
// kLeaveDistance, so a resting body jittering by a hair does not start it again.
constexpr float kTouchDistance = 0.005f;
constexpr float kLeaveDistance = 0.02f;

// A ray of unlimited length is cast this far (Bullet needs an end point).
constexpr float kLongRay = 1.0e5f;

std::uint64_t pair_key(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

bool takes_part(const RigidBody* b) { return b && b->is_active_and_enabled() && b->world(); }

// Bullet keeps the contacts it predicts for fast bodies until the next step begins, even when a
// body leaves; releasing them once the step's contacts are read leaves no manifold naming a body
// that is gone.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void release_predicted_contacts() { releasePredictiveContacts(); }
};

} // namespace

struct PhysicsWorld::Impl {
    Impl()
        : config(make_config()), dispatcher(&config), solver(),
          world(&dispatcher, &broadphase, &solver, &config) {
        world.setGravity(btVector3(0, 0, 0)); // bodies carry their own gravity
    }

    static btDefaultCollisionConstructionInfo make_config() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 1024;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
        return info;
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world;

    std::vector<RigidBody*> bodies; // in joining order
    std::uint32_t next_id = 1;

    std::vector<std::uint64_t> touching; // sorted keys of the pairs touching after the last step
    std::vector<std::uint64_t> touching_next;
    struct Enter {
        RigidBody* a = nullptr;
        RigidBody* b = nullptr;
        std::uint64_t key = 0;
        glm::vec3 point{0.0f};
        glm::vec3 normal_on_b{0.0f}; // from b towards a
        float impulse = 0.0f;
    };
    std::vector<Enter> enters;
    std::vector<RigidBody*> leaving;
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->bodies.reserve(128);
    impl_->touching.reserve(256);
    impl_->touching_next.reserve(256);
    impl_->enters.reserve(64);
    impl_->leaving.reserve(16);
}

PhysicsWorld::~PhysicsWorld() {
    while (!impl_->bodies.empty()) remove(*impl_->bodies.back());
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::size_t PhysicsWorld::live_count() { return registry().size(); }

PhysicsWorld* PhysicsWorld::find(const Scene& scene) {
    for (PhysicsWorld* w : registry())
        if (&w->scene() == &scene && !w->scene_object().is_destroying()) return w;
    return nullptr;
}

PhysicsWorld* PhysicsWorld::of(Scene& scene) {
    if (PhysicsWorld* w = find(scene)) return w;
    if (scene.tearing_down()) return nullptr;
    SceneObject& o = scene.create_object("Physics World");
    o.keep_across_scenes();
    return &o.add_component<PhysicsWorld>();
}

void PhysicsWorld::on_create() {
    registry().push_back(this);
    hook_ = scene().add_hook(
        Scene::Hook::AfterUpdate,
        [this] {
            if (is_active_and_enabled()) advance(scene().time().delta_time);
        },
        -1000);
}

void PhysicsWorld::on_destroy() {
    scene().remove_hook(hook_);
    while (!impl_->bodies.empty()) remove(*impl_->bodies.back());
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void PhysicsWorld::set_gravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    for (RigidBody* b : impl_->bodies)
        if (!b->own_gravity_set_) b->apply_gravity();
}

std::size_t PhysicsWorld::body_count() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::contact_count() const { return impl_->touching.size(); }

// ---- membership ----------------------------------------------------------------------------

void PhysicsWorld::add(RigidBody& body) {
    if (body.world_) return;
    RigidBody::Impl& bi = *body.impl_;
    btRigidBody& b = bi.body;
    Transform& t = body.transform();

    glm::vec3 scale = glm::abs(t.lossy_scale());
    if (bi.shape_dirty || scale != bi.built_scale || !bi.shape) {
        glm::vec3 half = body.size_ * 0.5f;
        std::unique_ptr<btCollisionShape> shape;
        switch (body.shape_) {
        case RigidBody::Shape::Box: shape = std::make_unique<btBoxShape>(to_bt(half)); break;
        case RigidBody::Shape::Sphere: shape = std::make_unique<btSphereShape>(half.x); break;
        case RigidBody::Shape::Cylinder: shape = std::make_unique<btCylinderShape>(to_bt(half)); break;
        }
        // A sphere stays round: it takes the largest scale.
        bool round = body.shape_ == RigidBody::Shape::Sphere;
        glm::vec3 s = round ? glm::vec3(std::max({scale.x, scale.y, scale.z})) : scale;
        shape->setLocalScaling(to_bt(s));
        if (body.shape_ != RigidBody::Shape::Sphere) {
            // Bullet rounds edges by the margin; thin shapes (coins) keep theirs sharp enough.
            glm::vec3 h = half * s;
            shape->setMargin(std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z})));
        }
        b.setCollisionShape(shape.get());
        bi.shape = std::move(shape);
        bi.shape_dirty = false;
        bi.built_scale = scale;
    }

    constexpr int kinds = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT;
    int flags = b.getCollisionFlags() & ~kinds;
    bool dynamic = !body.is_static() && !body.kinematic_;
    if (dynamic) {
        btVector3 inertia(0, 0, 0);
        bi.shape->calculateLocalInertia(body.mass_, inertia);
        b.setMassProps(body.mass_, inertia);
        // A body moving more than its thinnest half extent in a step sweeps a sphere that fits
        // inside it, so that thin shapes (coins) do not pass through others or sink into them.
        btVector3 lo, hi;
        bi.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 extent = (hi - lo) * 0.5f;
        float thinnest = std::min({extent.x(), extent.y(), extent.z()});
        b.setCcdMotionThreshold(thinnest);
        b.setCcdSweptSphereRadius(thinnest);
        b.forceActivationState(ACTIVE_TAG);
    } else {
        b.setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= body.kinematic_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        if (body.kinematic_) b.forceActivationState(DISABLE_DEACTIVATION);
    }
    b.setCollisionFlags(flags);
    b.updateInertiaTensor();

    btTransform xf(to_bt(t.rotation()), to_bt(t.position()));
    b.setWorldTransform(xf);
    b.setInterpolationWorldTransform(xf);
    b.setInterpolationLinearVelocity(b.getLinearVelocity());
    b.setInterpolationAngularVelocity(b.getAngularVelocity());
    bi.synced_position = t.local_position;
    bi.synced_rotation = t.local_rotation;

    bi.id = impl_->next_id++;
    body.world_ = this;
    impl_->world.addRigidBody(&b);
    body.apply_gravity();
    impl_->bodies.push_back(&body);
}

void PhysicsWorld::wake_touching(const btCollisionObject& object) {
    btCollisionDispatcher& d = impl_->dispatcher;
    for (int i = 0, n = d.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (a == &object) const_cast<btCollisionObject*>(b)->activate(true);
        if (b == &object) const_cast<btCollisionObject*>(a)->activate(true);
    }
}

void PhysicsWorld::remove(RigidBody& body) {
    if (body.world_ != this) return;
    wake_touching(body.impl_->body); // what rested on it falls
    impl_->world.removeRigidBody(&body.impl_->body);
    auto& bodies = impl_->bodies;
    bodies.erase(std::find(bodies.begin(), bodies.end(), &body));
    for (auto& e : impl_->enters) {
        if (e.a == &body) e.a = nullptr;
        if (e.b == &body) e.b = nullptr;
    }
    body.world_ = nullptr;
}

// ---- stepping ------------------------------------------------------------------------------

int PhysicsWorld::advance(float dt) {
    if (std::isfinite(dt) && dt > 0.0f) accumulator_ += dt;
    int steps = 0;
    // A hair of slack, so that frames summing to a whole number of steps run all of them.
    while (accumulator_ + 1e-7 >= fixed_step && steps < max_steps_) {
        accumulator_ -= fixed_step;
        step();
        ++steps;
    }
    if (accumulator_ >= fixed_step || accumulator_ < 0.0) accumulator_ = 0.0; // capped: the rest is dropped
    return steps;
}

void PhysicsWorld::step() {
    if (stepping_) return;
    stepping_ = true;
    // Bodies whose objects are waiting to be destroyed leave before the step.
    impl_->leaving.clear();
    for (RigidBody* b : impl_->bodies)
        if (!b->is_active_and_enabled()) impl_->leaving.push_back(b);
    for (RigidBody* b : impl_->leaving) remove(*b);

    sync_in();
    impl_->world.stepSimulation(fixed_step, 0, fixed_step);
    ++steps_;
    sync_out();
    collect_contacts();
    impl_->world.release_predicted_contacts();
    deliver_contacts(); // still marked as stepping: a callback cannot start a step inside this one
    stepping_ = false;
}

void PhysicsWorld::sync_in() {
    for (RigidBody* body : impl_->bodies) {
        RigidBody::Impl& bi = *body->impl_;
        btRigidBody& b = bi.body;
        const Transform& t = body->transform();
        if (body->is_static() || body->kinematic_) {
            btTransform xf(to_bt(t.rotation()), to_bt(t.position()));
            if (xf == b.getWorldTransform()) continue;
            b.setWorldTransform(xf);
            if (body->is_static()) impl_->world.updateSingleAabb(&b);
            wake_touching(b);
            continue;
        }
        if (t.local_position == bi.synced_position && t.local_rotation == bi.synced_rotation) continue;
        // Moved by code: the body jumps there, keeping its velocities.
        btTransform xf(to_bt(t.rotation()), to_bt(t.position()));
        b.setWorldTransform(xf);
        b.setInterpolationWorldTransform(xf);
        b.activate(true);
        impl_->world.updateSingleAabb(&b);
        bi.synced_position = t.local_position;
        bi.synced_rotation = t.local_rotation;
    }
}

void PhysicsWorld::sync_out() {
    for (RigidBody* body : impl_->bodies) {
        if (body->is_static() || body->kinematic_) continue;
        RigidBody::Impl& bi = *body->impl_;
        // Asleep or still: where it was (Bullet's own rounding of a still body stays inside it).
        if (!bi.body.isActive() || (bi.body.getLinearVelocity().isZero() && bi.body.getAngularVelocity().isZero()))
            continue;
        const btTransform& xf = bi.body.getWorldTransform();
        Transform& t = body->transform();
        t.set_position(to_glm(xf.getOrigin()));
        t.set_rotation(to_glm(xf.getRotation()));
        bi.synced_position = t.local_position;
        bi.synced_rotation = t.local_rotation;
    }
}

void PhysicsWorld::collect_contacts() {
    auto entered_this_step = [this](std::uint64_t key) {
        for (const auto& e : impl_->enters)
            if (e.key == key) return true;
        return false;
    };
    auto& next = impl_->touching_next;
    next.clear();
    btCollisionDispatcher& d = impl_->dispatcher;
    int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        auto* a = static_cast<RigidBody*>(m->getBody0()->getUserPointer());
        auto* b = static_cast<RigidBody*>(m->getBody1()->getUserPointer());
        if (!a || !b) continue;
        std::uint64_t key = pair_key(a->impl_->id, b->impl_->id);
        bool was = std::binary_search(impl_->touching.begin(), impl_->touching.end(), key);
        int nearest = 0;
        for (int p = 1; p < points; ++p)
            if (m->getContactPoint(p).getDistance() < m->getContactPoint(nearest).getDistance()) nearest = p;
        const btManifoldPoint& pt = m->getContactPoint(nearest);
        float limit = was ? kLeaveDistance : kTouchDistance;
        if (pt.getDistance() > limit) continue;
        next.push_back(key);
        if (was || entered_this_step(key)) continue; // a pair may have more than one manifold
        float impulse = 0.0f;
        for (int p = 0; p < points; ++p) impulse += m->getContactPoint(p).getAppliedImpulse();
        glm::vec3 point = to_glm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        impl_->enters.push_back({a, b, key, point, to_glm(pt.m_normalWorldOnB), impulse});
    }
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    std::swap(impl_->touching, next);
}

namespace {

// Tells self, and the listeners on its object, that it began touching other.
void tell(RigidBody* const& self, RigidBody* const& other, const Collision& c) {
    if (!takes_part(self) || !takes_part(other)) return;
    if (self->on_collision_enter) self->on_collision_enter(c);
    SceneObject& o = self->scene_object();
    for (std::size_t i = 0; i < o.component_count(); ++i) {
        // Re-checked each time: a listener may have destroyed either side.
        if (!takes_part(self) || !takes_part(other)) return;
        Component* comp = o.component(i);
        if (comp == self || !comp->is_active_and_enabled()) continue;
        if (auto* l = dynamic_cast<CollisionListener*>(comp)) l->on_collision_enter(c);
    }
}

} // namespace

void PhysicsWorld::deliver_contacts() {
    auto& enters = impl_->enters;
    // Index loop: a callback may make bodies leave, which clears their entries.
    for (std::size_t i = 0; i < enters.size(); ++i) {
        const Impl::Enter& e = enters[i];
        if (!e.a || !e.b) continue;
        Collision to_a{&e.b->scene_object(), e.b, e.point, e.normal_on_b, e.impulse};
        tell(enters[i].a, enters[i].b, to_a);
        if (!enters[i].a || !enters[i].b) continue;
        Collision to_b{&enters[i].a->scene_object(), enters[i].a, e.point, -e.normal_on_b, e.impulse};
        tell(enters[i].b, enters[i].a, to_b);
    }
    enters.clear();
}

// ---- ray casts -----------------------------------------------------------------------------

namespace {

struct NearestLiveBody : btCollisionWorld::ClosestRayResultCallback {
    using ClosestRayResultCallback::ClosestRayResultCallback;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return takes_part(static_cast<RigidBody*>(obj->getUserPointer()));
    }
};

} // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, BodyRaycastHit& hit,
                           float max_distance) {
    float len = glm::length(direction);
    if (!(len > 0.0f) || !std::isfinite(len) || !(max_distance >= 0.0f)) return false;
    glm::vec3 dir = direction / len;
    float reach = std::min(max_distance, kLongRay);
    btVector3 from = to_bt(origin), to = to_bt(origin + dir * reach);
    sync_in();
    NearestLiveBody cb(from, to);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    auto* body = static_cast<RigidBody*>(cb.m_collisionObject->getUserPointer());
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = to_glm(cb.m_hitPointWorld);
    hit.normal = to_glm(cb.m_hitNormalWorld);
    hit.body = body;
    hit.scene_object = &body->scene_object();
    return true;
}

} // namespace engine
