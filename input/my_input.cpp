/*
 * Maintains the list of touches this input has adopted, with a screen and a world position for
 * each. UpdateInput does the work, and the point accessors and SaveFrame call it first, so the
 * first reader in a frame triggers the refresh. A beginning touch is tested against the interface
 * and adopted according to Type. Later phases only update points already listed, so a refused
 * touch stays ignored until it begins anew.
 */
#include "input/my_input.h"

#include "engine/ui/canvas.h"

#include "core/scene_object_extension.h"
#include "core/variable_bool.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"

#include <cmath>

// Up to 16 points fit without reallocation; growth beyond that invalidates pointers into the list.
void MyInput::on_create() { inputPoints.reserve(16); }

void MyInput::on_enable() { inputPoints.clear(); }

void MyInput::start() { SceneObjectExtension::CheckIfMissing(*this, cameras, "cameras"); }

void MyInput::on_application_pause(bool paused) {
    // A finger still held after the pause is not picked up again, since only a Began creates a
    // point.
    if (paused) inputPoints.clear();
}

void MyInput::UpdateInput() {
    std::int64_t frame = engine::Time::frame_count();
    // Without this guard a second reader in the same frame would remove the ended points before
    // others had seen them.
    if (lastFrame == frame) return;
    lastFrame = frame;

    // Has to run before the new touches are read: points that ended in the previous refresh leave
    // now, and those ending below stay readable until the next one.
    RemoveEndedTouches();
    auto touches = engine::Touches::get();
    for (const engine::Touch& t : touches) {
        const bool finite = std::isfinite(t.position.x) && std::isfinite(t.position.y);
        const bool ending = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
        if (ending) {
            // A cancelled touch ends as a lifted one does; without a usable position, where it was.
            if (finite)
                Update_InputPoint(t.finger_id, t.position, true);
            else if (MyInputPoint* p = GetInput_Point(t.finger_id))
                p->UpdatePosition(p->S.Current(), glm::vec3(p->W.Current(), 0.0f), true);
            continue;
        }
        if (!finite) continue;
        if (t.phase == engine::TouchPhase::Began) {
            // A new finger under a number still in use starts that point afresh, in its place in the
            // list, without a stroke from the old finger's position.
            const engine::SceneObject* touched = TouchedSceneObject(t.position);
            if (MyInputPoint* p = GetInput_Point(t.finger_id)) {
                // The new touch is judged by what it starts on; if this input refuses it, the old
                // point goes as well.
                if (Adopts(touched))
                    *p = MyInputPoint(t.finger_id);
                else
                    RemoveInputPoint(t.finger_id);
            } else {
                Create_InputPoint(t.finger_id, touched);
            }
        }
        // A Began falls through to here, so a new point gets its position in the refresh that
        // creates it. Touches in other phases keep their last position.
        if (t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved)
            Update_InputPoint(t.finger_id, t.position, false);
    }
    // Drops points whose end the platform did not report.
    if (touches.empty()) inputPoints.clear();

    // A point marked Ended in this refresh still counts, so the variable turns false one refresh
    // later.
    if (touchIsHappening) touchIsHappening->Value(!inputPoints.empty());
}

const std::vector<MyInputPoint>& MyInput::InputPoints() {
    UpdateInput();
    return inputPoints;
}

const MyInputPoint* MyInput::FirstInputPoint() {
    UpdateInput();
    return inputPoints.empty() ? nullptr : &inputPoints.front();
}

const MyInputPoint* MyInput::LastInputPoint() {
    UpdateInput();
    return inputPoints.empty() ? nullptr : &inputPoints.back();
}

std::string MyInput::SaveFrame() {
    UpdateInput();
    return frame.SaveFrame(inputPoints);
}

void MyInput::SaveFrame(std::string& out) {
    UpdateInput();
    frame.SaveFrame(inputPoints, out);
}

engine::Camera* MyInput::Camera() const {
    if (!cameras) return nullptr;
    // Canvas and Any both measure with the interface camera.
    return Type == DetectionType::World ? cameras->Camera_Game : cameras->Camera_UI;
}

engine::SceneObject* MyInput::TouchedSceneObject(const MyInputPoint& inputPoint) const {
    return TouchedSceneObject(inputPoint.S.Current());
}

engine::SceneObject* MyInput::TouchedSceneObject(glm::vec2 screenPosition) const {
    const PointerQuery& query = pointerQuery;
    return query ? query(screenPosition) : nullptr;
}

bool MyInput::SceneObjectIsInCanvas(const engine::SceneObject* object) {
    if (!object) return false;
    return object->get_component_in_parent<UiCanvas>() != nullptr ||
           object->get_component_in_parent<engine::Canvas>() != nullptr;
}

// A null object counts as outside the interface, so World adopts such a touch and Canvas refuses
// it.
bool MyInput::Adopts(const engine::SceneObject* touched) const {
    if (Type == DetectionType::Any) return true;
    const bool inCanvas = SceneObjectIsInCanvas(touched);
    return Type == DetectionType::World ? !inCanvas : inCanvas;
}

void MyInput::Create_InputPoint(int fingerID, const engine::SceneObject* touched) {
    if (!Adopts(touched)) return;
    if (GetInput_Point(fingerID)) return;
    inputPoints.emplace_back(fingerID);
}

// The pointer is good only until the list next grows or loses an item.
MyInputPoint* MyInput::GetInput_Point(int fingerID) {
    for (MyInputPoint& p : inputPoints)
        if (p.fingerID == fingerID) return &p;
    return nullptr;
}

void MyInput::Update_InputPoint(int fingerID, glm::vec2 screenPosition, bool ended) {
    // Without a camera the point is placed at the origin. Otherwise orthographic_size is half the
    // view's height: with size 5 and aspect 2, viewport (0.75, 0.5) gives x = 0.25 * 10 * 2 = 5
    // and y = 0, relative to the view's centre.
    float x = 0.0f, y = 0.0f;
    if (const engine::Camera* c = Camera()) {
        glm::vec3 vp = c->screen_to_viewport_point(glm::vec3(screenPosition, 0.0f));
        x = ((vp.x - 0.5f) * (c->orthographic_size * c->aspect())) * 2.0f;
        y = ((vp.y - 0.5f) * c->orthographic_size) * 2.0f;
    }
    engine::RaycastHit hit;
    // worldPosition is shared by all fingers and holds the latest result. A hit replaces all three
    // coordinates; a miss puts z back to 0.
    if (engine::Physics::raycast(scene(), glm::vec3(x, y, worldPosition.z), glm::vec3(0.0f, 0.0f, 1.0f), hit))
        worldPosition = hit.point;
    else
        worldPosition = glm::vec3(x, y, 0.0f);
    // A finger without a point is skipped here, which is how refused touches stay out.
    if (MyInputPoint* p = GetInput_Point(fingerID)) p->UpdatePosition(screenPosition, worldPosition, ended);
}

void MyInput::RemoveInputPoint(int fingerID) {
    for (std::size_t i = 0; i < inputPoints.size(); ++i)
        if (inputPoints[i].fingerID == fingerID) {
            inputPoints.erase(inputPoints.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void MyInput::RemoveEndedTouches() {
    // Runs from the back so that erasing an item does not shift those still to be checked.
    for (std::size_t i = inputPoints.size(); i-- > 0;)
        if (inputPoints[i].touchPhase == engine::TouchPhase::Ended)
            inputPoints.erase(inputPoints.begin() + static_cast<std::ptrdiff_t>(i));
}
