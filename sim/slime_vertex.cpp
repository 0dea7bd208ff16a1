/*
 * Deforms the slime mesh in jobs, one per frame. CreateSlimeVertexJob gathers fingers and
 * parameters into job_ and schedules VertexJob over the vertices; JobComplete waits for it,
 * uploads the result through SetMeshVertices and tells the deformer. The job holds raw pointers
 * into buffers kept here, so methods that change them first end the job, mostly through
 * FinishRunningJob, which waits without uploading. CreateSlimeVertex has to run first: until then
 * Reset, Morph, the taper and the job call return at once. Per-vertex state lies in lanes, one
 * float array per component.
 */
#include "sim/slime_vertex.h"

#include "appearance/definition_slime_color_type.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "sim/shared.h"
#include "sim/slime_globals.h"
#include "sim/slime_vertex_colors.h"

#include <algorithm>
#include <cmath>
#include <cstring>

float Slime_Vertex::SlowDown::SlowDownValue(bool fingerIsTouching, float value) {
    // Each untouched frame multiplies once more: with a value of 0.9, Current runs 0.9, 0.81,
    // 0.729. A touch or a value of 1 sets it back to 1 at once.
    Current = (value == 1.0f || fingerIsTouching) ? 1.0f : Current * value;
    return Current;
}

void Slime_Vertex::VertexJob::execute(int begin, int end) {
    SlimeVertexKernel::Run(owner->job_, owner->lanes_, owner->meshData_->Current.Vertices.data(),
                           owner->fingerWasTouched_.data(), begin, end);
}

void Slime_Vertex::on_create() {
    body_.owner = this;
    // Points at empty data instead of null, as BuildJob dereferences it without a check.
    slime_Bump_Data = &Slime_Bump_Data::Empty();
    // A job still running when the frame renders (no decoration pass took it) is finished here.
    hook_ = scene().add_hook(
        engine::Scene::Hook::Render,
        [this] {
            if (scheduled_) JobComplete();
        },
        -1000);
}

void Slime_Vertex::on_destroy() {
    // The hook goes first so that no render can reach JobComplete with released buffers; then the
    // job ends before the memory it points to is released.
    scene().remove_hook(hook_);
    FinishRunningJob();
    fingerWasTouched_.release();
    fingers_.release();
    state_.release();
    rest_.release();
    taper_.release();
    if (meshData_) meshData_->Dispose();
    meshData_.reset();
    initialized = false;
}

// The component's own pointer wins over the global instance. The result can be null, which callers
// have to handle.
Shared* Slime_Vertex::SharedParameters() const { return shared ? shared : Shared::Instance(); }

void Slime_Vertex::FinishRunningJob() {
    if (!scheduled_) return;
    handle_.complete();
    scheduled_ = false;
}

void Slime_Vertex::CreateSlimeVertex(const std::shared_ptr<engine::Mesh>& mesh) {
    FinishRunningJob();
    // Set before the Reset at the end, which would otherwise return early.
    initialized = true;
    meshData_ = std::make_unique<MeshData>(mesh);
    count_ = meshData_->VertexCount();
    arrayNormals.assign(count_, glm::vec3(0.0f));
    listNormals.assign(count_, glm::vec3(0.0f));
    arrayColors.assign(count_, engine::Color::white());
    ArrayHoles.assign(count_, {});
    ArrayStretches.assign(count_, {});
    // The kernel's limit also bounds the finger buffers allocated below.
    maxFingers = std::clamp(maxFingers, 0, SlimeVertexKernel::MaxFingers);
    fingerWasTouched_.allocate(maxFingers);
    fingers_.allocate(maxFingers);
    // Rounds up to a multiple of 16 floats, 100 vertices giving 112, so each lane has room for
    // whole blocks past the last vertex.
    const std::size_t stride = (static_cast<std::size_t>(count_) + 15) / 16 * 16;
    stride_ = stride;
    state_.allocate(stride * SlimeVertexLanes::ArrayCount);
    for (int a = 0; a < SlimeVertexLanes::ArrayCount; ++a) lanes_.a[a] = state_.data() + stride * a;
    rest_.allocate(stride * SlimeVertexLanes::RestCount);
    for (int a = 0; a < SlimeVertexLanes::RestCount; ++a) lanes_.rest[a] = rest_.data() + stride * a;
    taper_.allocate(count_);
    Reset();
}

void Slime_Vertex::Reset() {
    if (!initialized) return;
    FinishRunningJob();
    if (state_.created()) std::memset(state_.data(), 0, state_.size() * sizeof(float));
    meshData_->Reset();
    OriginalChanged();
    // Depth starts at the rest pose in the sheet plane: left at zero, the first finger after a reset
    // would be matched against the origin by every vertex and dent the whole sheet.
    const glm::vec3 f = lastForward_;
    const glm::vec3* rest = meshData_->Original.Vertices.data();
    for (int i = 0; i < count_; ++i) {
        // Removes the part along the view direction: with f = (0, 0, 1), the point (2, 3, 4)
        // becomes (2, 3, 0). This needs f to have unit length.
        glm::vec3 d = rest[i] - f * glm::dot(rest[i], f);
        lanes_.a[SlimeVertexLanes::DepthX][i] = d.x;
        lanes_.a[SlimeVertexLanes::DepthY][i] = d.y;
        lanes_.a[SlimeVertexLanes::DepthZ][i] = d.z;
    }
    // No job is running here; the call uploads the vertices and informs the deformer.
    JobComplete();
}

void Slime_Vertex::OriginalChanged() {
    // The lanes hold a second copy of the Original pose, so a direct write to meshData_->Original
    // has to be followed by this call, as in Morph.
    if (!meshData_ || !rest_.created()) return;
    FinishRunningJob();
    const NativeMeshData& o = meshData_->Original;
    using L = SlimeVertexLanes;
    float* r[L::RestCount];
    for (int a = 0; a < L::RestCount; ++a) r[a] = rest_.data() + stride_ * a;
    for (int i = 0; i < count_; ++i) {
        r[L::RestX][i] = o.Vertices[i].x, r[L::RestY][i] = o.Vertices[i].y, r[L::RestZ][i] = o.Vertices[i].z;
        r[L::NormalX][i] = o.Normals[i].x, r[L::NormalY][i] = o.Normals[i].y, r[L::NormalZ][i] = o.Normals[i].z;
        glm::vec2 uv = o.UV.created() ? o.UV[i] : glm::vec2(0.0f);
        r[L::U][i] = uv.x, r[L::V][i] = uv.y;
    }
}

void Slime_Vertex::Calculate_Stretch_Taper(float left, float right, float top, float bottom) {
    if (!initialized) return;
    FinishRunningJob();
    Shared* s = SharedParameters();
    float k = s ? s->Stretch(false).Values.DistanceFromEdge : 0.0f;
    const auto& rest = meshData_->Managed.Vertices;
    for (int i = 0; i < count_; ++i) {
        float x = rest[i].x, y = rest[i].y;
        // Left and right distances are signed: past a side d turns negative, the exponential
        // exceeds 1 and the cap below holds it at 1. With k = 1, a vertex on a border gets 1 and
        // one 2 units inside gets about 0.135.
        float d = std::min(std::min(x - left, right - x), std::min(std::abs(top - y), std::abs(bottom - y)));
        taper_[i] = std::min(1.0f, std::exp(-d * k));
    }
}

bool Slime_Vertex::ShouldRecalculateNormals(Slime_Shape s, bool materialIsOozy) const {
    bool clayBowl = global && global->AddClayBowlActive;
    bool adding = global && global->IsAddingIngredients;
    // Oozy material or an active clay bowl is enough for any shape; otherwise Ball and Flat
    // qualify while no ingredients are being added.
    return materialIsOozy || clayBowl || ((s == Slime_Shape::Ball || s == Slime_Shape::Flat) && !adding);
}

void Slime_Vertex::ChangeSlimeMaterial(Slime_Shape s, const Slime_Bump_Data* bump, bool materialIsOozy) {
    // A running job may still read the old height map and levels, which are replaced below.
    FinishRunningJob();
    slime_Bump_Data = bump ? bump : &Slime_Bump_Data::Empty();
    heightLevels_.resize(slime_Bump_Data->HeightMap.size());
    // One level per height map entry; BuildJob compares the two sizes before it counts the bump
    // data as usable.
    for (std::size_t k = 0; k < heightLevels_.size(); ++k)
        heightLevels_[k] = slime_kernel::HeightLevel(slime_Bump_Data->HeightMap[k]);
    shouldRecalculateNormals = ShouldRecalculateNormals(s, materialIsOozy);
    ClearMeshColors();
}

void Slime_Vertex::ChangeSlimeColors(const Definition_Slime_Color_Type* colorType,
                                     std::optional<Slime_Color_Values> colorValues) {
    FinishRunningJob();
    color_Type = colorType;
    color_Values = std::move(colorValues);
}

void Slime_Vertex::ClearMeshColors() {
    std::fill(arrayColors.begin(), arrayColors.end(), engine::Color::white());
    if (!meshData_) return;
    // The mesh is held weakly: if its owner has let it go, the upload is skipped.
    if (auto mesh = meshData_->Mesh.lock()) mesh->set_colors(arrayColors);
}

void Slime_Vertex::Morph(float amount, std::span<const glm::vec3> target) {
    if (!initialized) return;
    Reset();
    if (static_cast<int>(target.size()) < count_) {
        // Left at rest; told once per mismatched size.
        if (reportedShortTarget_ != target.size())
            engine::Log::error("MORPH TARGET TOO SHORT " + std::to_string(target.size()) + " < " +
                               std::to_string(count_));
        reportedShortTarget_ = target.size();
        JobComplete();
        return;
    }
    // A target that fits arms the message again, even for a size already reported.
    reportedShortTarget_ = static_cast<std::size_t>(-1);
    // Blends from the Managed pose, not from the last morph, so repeated calls do not add up: rest
    // 0, target 2 and amount 0.5 give 1 each time. The cap keeps the result just short of the
    // target.
    const float a = std::min(amount, 0.999f);
    const auto& rest = meshData_->Managed.Vertices;
    for (int i = 0; i < count_; ++i) {
        glm::vec3 p(rest[i].x + a * (target[i].x - rest[i].x), rest[i].y + a * (target[i].y - rest[i].y),
                    rest[i].z + a * (target[i].z - rest[i].z));
        meshData_->Original.Vertices[i] = p;
        meshData_->Current.Vertices[i] = p;
    }
    // Original was written directly, so its lanes are refilled before the next job.
    OriginalChanged();
    JobComplete();
}

void Slime_Vertex::BuildJob(glm::vec3 forward, Slime_Shape s) {
    static const Slime_Globals defaults;
    const Slime_Globals& g = global ? *global : defaults;
    const bool isClay = s == Slime_Shape::Clay;
    const bool bumpShape = s == Slime_Shape::Ball || s == Slime_Shape::Flat || s == Slime_Shape::MiniSlime;
    const bool adding = g.IsAddingIngredients;
    JobSlime& j = job_;

    j.BumpVertex = (s == Slime_Shape::Ball && g.ShouldMorph) ? g.Float_Vertex_Offset_Amount : 1.0f;
    Shared* sh = SharedParameters();
    // A copy: the slow-downs below scale the job's rates and leave the shared set as it is.
    j.ParametersHole = sh ? sh->Hole(isClay).Values : Slime_Parameters_Gaussian_Values{};
    j.ParametersStretch = sh ? sh->Stretch(isClay).Values : Slime_Parameters_Gaussian_Values{};

    bool anyFinger = false;
    for (const Finger& f : fingers_) anyFinger = anyFinger || f.IsEnabled;
    // While no finger is down the rates shrink frame by frame: a Rate of 0.2 with a slow-down of
    // 0.5 gives 0.1, then 0.05.
    j.ParametersHole.Move.Rate *= SlowDown_Hole_Move.SlowDownValue(anyFinger, j.ParametersHole.SlowDown_Move);
    j.ParametersHole.Relax.Rate *= SlowDown_Hole_Relax.SlowDownValue(anyFinger, j.ParametersHole.SlowDown_Relax);
    j.ParametersStretch.Move.Rate *=
        SlowDown_Stretch_Move.SlowDownValue(anyFinger, j.ParametersStretch.SlowDown_Move);
    j.ParametersStretch.Relax.Rate *=
        SlowDown_Stretch_Relax.SlowDownValue(anyFinger, j.ParametersStretch.SlowDown_Relax);

    const NativeMeshData& original = meshData_->Original;
    j.OriginalVertices = original.Vertices.data();
    j.OriginalNormals = original.Normals.data();
    j.UV = original.UV.data();
    const Slime_Bump_Data& bump = *slime_Bump_Data;
    // Sampling needs texture coordinates and a height map of the stated size; without them the
    // bump is flat.
    const bool bumpUsable = j.UV && bump.Size.Count > 0 && bump.Size.Width >= 0 && bump.Size.Height >= 0 &&
                            static_cast<std::size_t>(bump.Size.Count) <= bump.HeightMap.size() &&
                            heightLevels_.size() == bump.HeightMap.size();
    j.HeightMap = bump.HeightMap.data();
    j.HeightLevels = heightLevels_.data();
    j.Oozy_Directions = bump.Oozy_Directions.data();
    j.Oozy_DirectionCount = bumpUsable ? static_cast<int>(bump.Oozy_Directions.size()) : 0;
    j.Oozy = bump.Oozy;
    j.Size = bump.Size;
    j.Fingers = fingers_.data();
    j.FingerCount = static_cast<int>(fingers_.size());
    j.Taper = taper_.data();
    j.InputForward = forward;
    j.Time = static_cast<float>(engine::Time::time());
    // Clay deforms whatever the global flags say.
    j.ShouldDeform_Stretch = isClay || g.Bool_ShouldDeform_Stretch;
    j.ShouldDeform_Hole = isClay || g.Bool_ShouldDeform_Hole;
    j.ShouldBump = bumpShape && !adding;
}

void Slime_Vertex::CreateSlimeVertexJob(std::span<const Slime_Deformer::StretchVector> stretchVectors,
                                        glm::vec3 forward, Slime_Shape s) {
    if (!initialized) return;
    if (scheduled_) JobComplete(); // the previous frame's job was never taken: upload it first
    shape = s;
    lastForward_ = forward;
    for (int i = 0; i < MaxFingers(); ++i) {
        fingerWasTouched_[i] = false;
        // Slots without a stretch vector are disabled, so a lifted finger does not linger from the
        // frame before. Vectors beyond MaxFingers are dropped.
        if (i < static_cast<int>(stretchVectors.size()))
            fingers_[i] = {true, stretchVectors[i].Stretch, stretchVectors[i].To};
        else
            fingers_[i] = {};
    }
    Shared* sh = SharedParameters();
    // Comes before BuildJob, so that the copied sets carry this frame's rates.
    if (sh) sh->Update_Rate();
    BuildJob(forward, s);
    int batch = sh ? std::max(1, sh->InnerLoopBatchCount) : 64;
    handle_ = engine::Jobs::schedule_parallel_for(body_, count_, batch);
    scheduled_ = true;
    // Ball and Flat jobs may run on while the frame continues; other shapes finish here, so their
    // mesh is up to date on return.
    if (s != Slime_Shape::Ball && s != Slime_Shape::Flat) JobComplete();
}

void Slime_Vertex::JobComplete() {
    // Does nothing when no job is scheduled, so Reset and Morph can use this method to upload
    // vertices they wrote themselves.
    FinishRunningJob();
    SetMeshVertices();
    if (deformer) deformer->SlimeVertexJobCompleted();
}

void Slime_Vertex::SetMeshVertices() {
    if (!meshData_) return;
    // The managed hole and stretch copies serve only the vertex colours: skip them otherwise.
    const bool vertexColors = color_Type && color_Values && color_Type->UsesVertexColors();
    if (vertexColors)
        for (int i = 0; i < count_; ++i) {
            ArrayHoles[i] = HoleAt(i);
            ArrayStretches[i] = StretchAt(i);
        }
    auto mesh = meshData_->Mesh.lock();
    if (!mesh) return;
    mesh->set_positions(meshData_->Current.Vertices.span());
    // Works on the positions just set. The colour step comes after this block because it is given
    // meshData_, whose current normals are refreshed here.
    if (shouldRecalculateNormals) {
        mesh->recalculate_normals();
        mesh->recalculate_tangents();
        const auto& n = mesh->normals();
        // The copy needs equal counts; otherwise the earlier normals stay.
        if (n.size() == listNormals.size()) {
            std::copy(n.begin(), n.end(), listNormals.begin());
            std::copy(listNormals.begin(), listNormals.end(), arrayNormals.begin());
            std::copy(arrayNormals.begin(), arrayNormals.end(), meshData_->Current.Normals.begin());
        }
    }
    if (vertexColors)
        Slime_Vertex_Colors::SetSlimeVertexColors(*color_Values, color_Type, shape, *meshData_,
                                                  global && global->IsAddingIngredients, ArrayHoles,
                                                  ArrayStretches, arrayColors);
}

Hole Slime_Vertex::HoleAt(int i) const {
    using L = SlimeVertexLanes;
    // Gathers one vertex from the lanes into value, target and falloff. Read it after the job has
    // ended, as SetMeshVertices does.
    return {{LaneValue(L::HoleValueX, i), LaneValue(L::HoleValueY, i), LaneValue(L::HoleValueZ, i)},
            {LaneValue(L::HoleTargetX, i), LaneValue(L::HoleTargetY, i), LaneValue(L::HoleTargetZ, i)},
            LaneValue(L::HoleFalloff, i)};
}

Stretch Slime_Vertex::StretchAt(int i) const {
    using L = SlimeVertexLanes;
    return {{LaneValue(L::StretchValueX, i), LaneValue(L::StretchValueY, i), LaneValue(L::StretchValueZ, i)},
            {LaneValue(L::StretchTargetX, i), LaneValue(L::StretchTargetY, i), LaneValue(L::StretchTargetZ, i)},
            LaneValue(L::StretchFalloff, i)};
}

glm::vec3 Slime_Vertex::BumpAt(int i) const {
    using L = SlimeVertexLanes;
    return {LaneValue(L::BumpX, i), LaneValue(L::BumpY, i), LaneValue(L::BumpZ, i)};
}

glm::vec3 Slime_Vertex::DepthAt(int i) const {
    using L = SlimeVertexLanes;
    // Right after a Reset this is the rest position projected along the last forward direction.
    return {LaneValue(L::DepthX, i), LaneValue(L::DepthY, i), LaneValue(L::DepthZ, i)};
}
