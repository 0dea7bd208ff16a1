/*
 * Each frame UpdateSlimeDeformer turns finger movement into strokes in the sheet's frame, lets a
 * morpher replace them, and passes them to Slime_Vertex to create its job. SlimeVertexJobCompleted
 * then reports the touched points to the sounds callback, using the point lists stored by that
 * update. CreateDeformer has to run first, since updates return at once until it has set
 * initialized.
 */
#include "sim/slime_deformer.h"

#include "core/scene_object_extension.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "sim/shared.h"
#include "sim/slime_globals.h"
#include "sim/slime_vertex.h"

void Slime_Deformer::on_create() {
    slimeVertex = scene_object().get_component<Slime_Vertex>();
    if (slimeVertex) slimeVertex->deformer = this;
    // Room for 16 avoids early growth and is no limit.
    stretchVectors.reserve(16);
    touchingInputPoints.reserve(16);
}

// References are assigned after the component is added, so they are checked before the first frame.
void Slime_Deformer::start() {
    SceneObjectExtension::CheckIfMissing(*this, global, "global");
    SceneObjectExtension::CheckIfMissing(*this, cameras, "cameras");
    SceneObjectExtension::CheckIfMissing(*this, slimeVertex, "slimeVertex");
}

void Slime_Deformer::on_destroy() {
    // Unlinks only itself, as another deformer may have taken over the vertex component since.
    if (slimeVertex && slimeVertex->deformer == this) slimeVertex->deformer = nullptr;
}

// Looks the vertex component up again, so one added after on_create is still linked. Mesh is
// filled before its pointer goes to CreateSlimeVertex.
void Slime_Deformer::CreateDeformer(engine::SceneObject& object) {
    slimeVertex = scene_object().get_component<Slime_Vertex>();
    Mesh = Mesh_Data(object);
    slimeObject = &object;
    if (slimeVertex) {
        slimeVertex->deformer = this;
        slimeVertex->CreateSlimeVertex(Mesh.MeshPtr());
    }
    initialized = true;
}

void Slime_Deformer::Reset() {
    if (slimeVertex) slimeVertex->Reset();
}

void Slime_Deformer::CalculateStretchTaper(float left, float right, float top, float bottom) {
    if (slimeVertex) slimeVertex->Calculate_Stretch_Taper(left, right, top, bottom);
}

void Slime_Deformer::ChangeSlime(Slime_Shape shape, const Slime_Bump_Data* bump, bool materialIsOozy) {
    if (!slimeVertex) {
        SceneObjectExtension::MissingSomething(*this);
        return;
    }
    slimeVertex->ChangeSlimeMaterial(shape, bump, materialIsOozy);
}

void Slime_Deformer::ChangeClay(const Slime_Bump_Data* bump, bool materialIsOozy) {
    if (slimeVertex) slimeVertex->ChangeSlimeMaterial(Slime_Shape::Ball, bump, materialIsOozy);
}

// A missing slime or camera counts as zero angles. With the slime at 30 degrees about x and the
// camera at 10, e is 20 and the result turns by -20.
glm::quat Slime_Deformer::SheetRotation() const {
    glm::vec3 e(0.0f);
    if (slimeObject) e = slimeObject->transform().euler_angles();
    if (cameras && cameras->Camera_Game) e -= cameras->Camera_Game->transform().euler_angles();
    return engine::Transform::euler_to_quat(-e);
}

// Removes each end's part along forward, leaving the stroke in the plane across the view: with
// forward (0, 0, 1), (1, 2, 3) becomes (1, 2, 0). This relies on forward having unit length.
void Slime_Deformer::UpdateStretchVectors(const InputPoints* points, glm::vec3 forward, const glm::quat& toSheet) {
    stretchVectors.clear();
    if (!points) return;
    for (const MyInputPoint& p : *points) {
        glm::vec2 last = p.W.Last(), current = p.W.Current();
        glm::vec3 start = toSheet * glm::vec3(last.x, last.y, 0.0f);
        glm::vec3 end = toSheet * glm::vec3(current.x, current.y, 0.0f);
        start = start - forward * glm::dot(start, forward);
        end = end - forward * glm::dot(end, forward);
        stretchVectors.emplace_back(start, end);
    }
}

void Slime_Deformer::UpdateSlimeDeformer(const InputPoints* points, const InputPoints* next, const Morpher* morpher,
                                         Slime_Shape shape) {
    if (!initialized) return;
    glm::quat toSheet = SheetRotation();
    glm::vec3 forward = toSheet * glm::vec3(0.0f, 0.0f, 1.0f);
    UpdateStretchVectors(points, forward, toSheet);
    Shared* shared = slimeVertex && slimeVertex->shared ? slimeVertex->shared : Shared::Instance();
    if (shared) shared->Update_Rate();

    if (morpher && slimeVertex) {
        // Offset and morph amount sum to 1: a DeformAmount of 0.25 leaves an offset of 0.75.
        // Clearing the strokes keeps fingers from stretching a morphing sheet.
        if (global && global->ShouldMorph) {
            global->Float_Vertex_Offset_Amount = 1.0f - morpher->DeformAmount;
            slimeVertex->Morph(morpher->DeformAmount, morpher->TargetPositions());
            stretchVectors.clear();
        }
        // Comes after the ShouldMorph case so that its full morph and zero offset win when both
        // flags are set.
        if (global && global->GameHeroActive) {
            global->Float_Vertex_Offset_Amount = 0.0f;
            slimeVertex->Morph(1.0f, morpher->TargetPositions());
            stretchVectors.clear();
        }
    }

    // Kept for SlimeVertexJobCompleted, so they are set before the job is created.
    inputPoints = points;
    nextPoints = next;
    if (slimeVertex) slimeVertex->CreateSlimeVertexJob(stretchVectors, forward, shape);
}

void Slime_Deformer::UpdateClay(const InputPoints* points) {
    UpdateSlimeDeformer(points, nullptr, nullptr, Slime_Shape::Clay);
}

// A point's place in the list is its finger slot; with 10 slots, a twelfth point is skipped. The
// result points into the caller's list and is overwritten by the next call.
const std::vector<const MyInputPoint*>& Slime_Deformer::TouchingInputPoints(const InputPoints* points) {
    touchingInputPoints.clear();
    if (!points || !slimeVertex) return touchingInputPoints;
    int slots = slimeVertex->MaxFingers();
    for (std::size_t j = 0; j < points->size(); ++j)
        if (static_cast<int>(j) < slots && slimeVertex->FingerWasTouched(static_cast<int>(j)))
            touchingInputPoints.push_back(&(*points)[j]);
    return touchingInputPoints;
}

void Slime_Deformer::SlimeVertexJobCompleted() {
    if (sounds) sounds(TouchingInputPoints(inputPoints), nextPoints);
}
