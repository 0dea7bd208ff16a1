/*
 * Scatters decorations over numbered slots and draws them each frame. A ChangeDecorations call
 * makes the slots from sheet vertices or from points on a circle or sphere, fills them with types,
 * variations, colours and rotations, then builds the drawing data and a shuffled drawing order.
 * UpdateDecorations runs a parallel job that turns the slot arrays into matrices, then draws the
 * chosen slots one by one or in instanced batches. The arrays share one slot numbering and are
 * allocated and freed together. Slots follow the vertex step's live data when there is one,
 * otherwise a private mesh of fixed points.
 */
#include "sim/slime_decorations.h"

#include "appearance/definition_material_color.h"
#include "appearance/random_index.h"
#include "appearance/slime_decoration_variation.h"
#include "appearance/slime_parameters_decoration_positions.h"
#include "appearance/vector_math.h"
#include "core/global_properties.h"
#include "core/global_variables.h"
#include "core/variable_references.h"
#include "appearance/variable_slime.h"
#include "appearance/definition_decoration.h"
#include "appearance/definition_slime.h"
#include "appearance/slime_decoration_group.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene_object.h"
#include "sim/iphonex_centerworld.h"
#include "sim/mesh_data.h"
#include "sim/mesh_propertyids.h"
#include "sim/shared.h"
#include "sim/slime_vertex.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(float v) { return static_cast<int>(std::nearbyint(v)); }

// A view into the group's own list, valid while that list is unchanged. Empty when the group has
// no colours, which AddType answers with the default colour.
std::span<Definition_Material_Color* const> ColorsOf(const Slime_Decoration_Group& g) {
    if (!g.Colors) return {};
    return {g.Colors->data(), g.Colors->size()};
}

Definition_Slime* CurrentSlime(const Global_Properties* global) {
    const Global_Variables* v = global ? global->Variables : nullptr;
    return v && v->Slime ? v->Slime->Slime() : nullptr;
}

} // namespace

// Called by the job system with part of the slot range. The fast path hands over the whole part in
// one call, the other goes slot by slot on the same job data.
void Slime_Decorations::Body::execute(int begin, int end) {
    if (fast) {
        job.ExecuteRange(begin, end);
    } else {
        for (int i = begin; i < end; ++i) job.Execute(i);
    }
}

void Slime_Decorations::on_create() {
    const Mesh_PropertyIds ids;
    colorId_ = ids.Color;
    intensityId_ = ids.Intensity;
    textureId_ = ids.Texture;
}

// The job holds raw pointers into the slot arrays, so it has to finish before they are freed.
void Slime_Decorations::on_destroy() {
    handle_.complete();
    Release();
    slime_Vertex = nullptr;
    ordered_Indexes_Array.clear();
}

Shared& Slime_Decorations::SharedSettings() const { return shared ? *shared : *Shared::Instance(); }

// A private mesh takes precedence over the vertex step; null when there is neither.
MeshData* Slime_Decorations::SlotMeshData() const {
    if (ownMesh_) return ownMesh_.get();
    return slime_Vertex ? slime_Vertex->GetMeshData() : nullptr;
}

// Frees what CreateArrays allocated and returns to the state without slots, in which
// UpdateDecorations draws nothing. The vertex step pointer is kept, because CreateArrays calls
// this on a new layout and then decides by that pointer whether a private mesh is needed.
void Slime_Decorations::Release() {
    handle_.complete();
    if (ownMesh_) ownMesh_->Dispose();
    ownMesh_.reset();
    ownLanes_.release();
    jobData_.release();
    enabled_.release();
    inBounds_.release();
    rotations_.release();
    rotationLanes_.release();
    matrices_.release();
    for (auto& index : Slime_Decoration_Indexes)
        if (index) *index = Slime_Decoration_Index{};
    Slime_Decoration_Indexes.clear();
    matrixArray.clear();
    maxCount = 0;
    stride_ = 0;
    initialized = false;
}

// ---- Slots

void Slime_Decorations::CreateArrays(std::span<const glm::vec3> positions, std::span<const glm::vec3> normals) {
    if (maxCount > 0 || initialized) Release();
    maxCount = static_cast<int>(positions.size());
    // Rounded up to a multiple of 16 so that lanes packed into one buffer each start on a
    // 16-element boundary: 100 slots give a stride of 112, and lane 2 starts at element 224.
    stride_ = (static_cast<std::size_t>(maxCount) + 15) / 16 * 16;
    if (!slime_Vertex) {
        ownMesh_ = std::make_unique<MeshData>(positions, normals);
        // Six lanes stand in for those of the vertex step: three for the hole value and three for
        // the bump, in the order SetupJob reads them.
        ownLanes_.allocate(stride_ * 6);
    }
    const std::size_t n = static_cast<std::size_t>(maxCount);
    jobData_.allocate(n);
    enabled_.allocate(n);
    inBounds_.allocate(n);
    rotations_.allocate(n);
    rotationLanes_.allocate(stride_ * 9);
    matrices_.allocate(n);
    matrixArray.assign(n, glm::mat4(0.0f));
    Slime_Decoration_Indexes.assign(n, std::nullopt);
    // With no positions the arrays are empty and the component stays uninitialized, so no job is
    // scheduled.
    initialized = maxCount > 0;
}

// Existing slots are kept, so a new recipe on the same sheet only refills them;
// ChangeDecorations_Slime releases them first when the vertex step changes. The sizes must agree
// because the job reads the vertex step's lanes by slot number, and a larger mesh would read past
// their end.
void Slime_Decorations::CreatePositions_Mesh(const Mesh_Data& mesh) {
    if (maxCount > 0) return;
    if (slime_Vertex && slime_Vertex->Count() != mesh.VertexCount) {
        engine::Log::error("MISSING SOMETHING decoration slots: the sheet and the vertex step differ in size");
        return;
    }
    CreateArrays(mesh.Vertices, mesh.Normals);
}

void Slime_Decorations::CreatePositions_Circular(float coverage, Slime_Parameters_Decoration_Positions& positions,
                                                 bool jar) {
    const float scale = scene_object().transform().lossy_scale().x / unitScale;
    // At least three slots, however low the coverage: a maximum of 10 at coverage 0.25 gives
    // floor(2.5) = 2, raised to 3. A ring of three is also pulled in to three quarters of the
    // radius below.
    const int n = std::max(3, static_cast<int>(std::floor(static_cast<float>(positions.MaxNumForScale(scale)) * coverage)));
    float radius = positions.RadiusForScale(scale);
    if (n < 4) radius *= 0.75f;
    const std::vector<glm::vec3> points = jar ? VectorMath::PointsOnCircle_XZ(n, radius, positions.Position)
                                              : VectorMath::PointsOnCircle_XY(n, radius, positions.Position);
    // The points lie in one plane, so they share a single normal.
    const std::vector<glm::vec3> normals(points.size(), positions.Normal);
    CreateArrays(points, normals);
}

void Slime_Decorations::CreatePositions_Spherical(float coverage, int num, float radius) {
    const int n = std::max(3, static_cast<int>(std::floor(static_cast<float>(num) * coverage)));
    // The second sphere has the same count but radius 1, so its points serve as the unit normals
    // of the first, index for index.
    CreateArrays(VectorMath::PointsOnSphere(n, radius), VectorMath::PointsOnSphere(n, 1.0f));
}

// ---- Coverage

float Slime_Decorations::CoverageMaximum(const Definition_Decoration* decoration) const {
    // The densest variation decides, not the sum or the average. Missing variations are skipped,
    // and a missing decoration or an empty list gives 0.
    float best = 0.0f;
    if (!decoration) return best;
    for (const Slime_Decoration_Variation* v : decoration->SlimeDecorationVariations)
        if (v) best = std::max(best, v->PercentCoverage(global));
    return best;
}

// Takes the highest group, since the groups later share one set of slots. For mini slimes each
// group is first weighted by its PercentAdded: 0.4 at half strength counts as 0.2 and loses to a
// full 0.3.
float Slime_Decorations::CoverageMaximum(std::span<const Slime_Decoration_Group> groups, bool isMiniSlime) const {
    float best = 0.0f;
    for (const Slime_Decoration_Group& g : groups) {
        if (!g.Type) continue;
        float c = CoverageMaximum(g.Type);
        if (isMiniSlime) c *= g.PercentAdded;
        best = std::max(best, c);
    }
    return best;
}

// The group's part of the summed coverages: groups with 0.3 and 0.1 get 0.75 and 0.25. A zero sum
// is caught before the division.
float Slime_Decorations::CoverageProportion(std::span<const Slime_Decoration_Group> groups, int groupNum) const {
    const Slime_Decoration_Group& group = groups[static_cast<std::size_t>(groupNum)];
    if (!group.Type) return 0.0f;
    float sum = 0.0f;
    for (const Slime_Decoration_Group& g : groups)
        if (g.Type) sum += CoverageMaximum(g.Type);
    return sum == 0.0f ? 0.0f : CoverageMaximum(group.Type) / sum;
}

std::vector<std::vector<int>>
Slime_Decorations::DistributeItemsEvenlyIntoGroups(std::span<const Slime_Decoration_Group> groups,
                                                   float coveragePercent) const {
    // First draws the slots to be used at all, then lets each group in turn pick its share from
    // those still free, so no slot goes to two groups. With 10 slots drawn and shares of 0.75 and
    // 0.25, the groups ask for 8 and 3: rounding up favours the earlier ones. A group without a
    // type keeps an empty list, so the lists stay aligned with the group numbers.
    const std::vector<int> all = RandomIndex::GetOrderedIndexes(maxCount);
    std::vector<int> free = RandomIndex::GetRandomlyDistributedItems_Percent(all, coveragePercent, 0);
    const float used = static_cast<float>(free.size());
    std::vector<std::vector<int>> lists(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (!groups[g].Type) continue;
        const int count = static_cast<int>(std::ceil(CoverageProportion(groups, static_cast<int>(g)) * used));
        lists[g] = RandomIndex::GetRandomlyDistributedItems_Count(free, count);
        // Both lists are in slot order.
        std::vector<int> rest;
        rest.reserve(free.size());
        std::set_difference(free.begin(), free.end(), lists[g].begin(), lists[g].end(), std::back_inserter(rest));
        free.swap(rest);
    }
    return lists;
}

// ---- Filling slots

void Slime_Decorations::ResetType() {
    // Empties the slots but keeps their arrays and positions. The zero typeCount alone stops all
    // drawing, even though ordered_Indexes_Array still holds the previous order until the layout
    // replaces it.
    ordered_Indexes_List.clear();
    typeCount = 0;
    Slime_Decoration_Indexes.assign(static_cast<std::size_t>(maxCount), std::nullopt);
    for (int i = 0; i < maxCount; ++i) enabled_[static_cast<std::size_t>(i)] = false;
    decorationsShown.clear();
}

std::vector<Definition_Material_Color*> Slime_Decorations::DefaultColors() const {
    return {const_cast<Definition_Material_Color*>(Definition_Material_Color::GenericDefault(global))};
}

void Slime_Decorations::AddType(const Definition_Decoration* type, std::span<Definition_Material_Color* const> colors,
                                std::span<const int> indexes, float scale, float percentToAdd, bool randomColors) {
    const int count = static_cast<int>(indexes.size());
    decorationsShown.push_back({type, 0, RoundHalfEven(static_cast<float>(count) * percentToAdd)});
    // Declared at function scope because colors may be pointed at it and is read until the end.
    std::vector<Definition_Material_Color*> fallback;
    if (colors.empty()) {
        fallback = DefaultColors();
        colors = fallback;
    }
    typeCount += count;
    if (!type || type->SlimeDecorationVariations.empty()) return;
    const auto& variations = type->SlimeDecorationVariations;
    const int nv = static_cast<int>(variations.size());
    // Variations are dealt in turn from a random start: with three of them and start 2 the order
    // is 2, 0, 1, 2. Both loops below ask variationOf for the same k, so a slot's rotation and its
    // mesh belong to the same variation.
    const int start = engine::Random::range(0, nv);
    auto variationOf = [&](int k) { return variations[static_cast<std::size_t>((start + k) % nv)]; };

    for (int k = 0; k < count; ++k) {
        const std::size_t s = static_cast<std::size_t>(indexes[static_cast<std::size_t>(k)]);
        const glm::vec3 r = RandomIndex::RandomRotation();
        const Slime_Decoration_Variation* v = variationOf(k);
        const glm::vec3 w = v ? v->Rotation : glm::vec3(0.0f);
        // The variation scales the random angles axis by axis; a zero locks that axis, and a
        // missing variation leaves the decoration unrotated.
        const glm::quat q = engine::Transform::euler_to_quat(glm::vec3(r.x * w.x, r.y * w.y, r.z * w.z));
        rotations_[s] = q;
        // The same rotation is also stored as a matrix spread over nine lanes, column by column:
        // column 1, row 2 goes to lane 5. SetupJob hands the lanes out in this order, so the two
        // must change together.
        const glm::mat3 m = glm::mat3_cast(q);
        for (int c = 0; c < 3; ++c)
            for (int row = 0; row < 3; ++row) rotationLanes_[stride_ * static_cast<std::size_t>(3 * c + row) + s] = m[c][row];
    }
    const int nc = static_cast<int>(colors.size());
    // Without randomColors the colours are dealt in turn from a random start, which keeps their
    // numbers even. This draw comes after all rotations; merging the loops would reorder the
    // random numbers and change the layout a given seed produces.
    int cursor = randomColors ? 0 : engine::Random::range(0, nc);
    for (int k = 0; k < count; ++k) {
        const int slot = indexes[static_cast<std::size_t>(k)];
        const std::size_t s = static_cast<std::size_t>(slot);
        // A slot that is already filled is overwritten but not listed again, so it cannot be drawn
        // twice in a frame.
        if (!Slime_Decoration_Indexes[s]) ordered_Indexes_List.push_back(slot);
        Definition_Material_Color* color;
        if (randomColors) {
            color = RandomIndex::RandomItem<Definition_Material_Color*>(colors);
        } else {
            color = colors[static_cast<std::size_t>(cursor)];
            cursor = (cursor + 1) % nc;
        }
        const Slime_Decoration_Variation* v = variationOf(k);
        Slime_Decoration_Indexes[s].emplace(type, color, v);
        enabled_[s] = true;
        // The size is worked out here once per layout, so a later change of scale needs a new
        // layout to show.
        jobData_[s] = v ? DecorationJobData{v->DecorationSize() * scale, Slime_Decoration_Variation::DepthAdjustment(),
                                            v->MorphAdjustment, v->DoNotRotate}
                        : DecorationJobData{};
    }
}

// Runs after the last AddType, when the list is complete. Shuffling mixes the types and scatters
// them, so showing only the first part of the order still covers the whole shape evenly.
void Slime_Decorations::CreateSlimeDecorationIndexesToShow() {
    RandomIndex::Shuffle(ordered_Indexes_List);
    ordered_Indexes_Array = ordered_Indexes_List;
}

// Needs filled slots, so each layout calls it after its AddType calls.
void Slime_Decorations::FillDrawingData(const Definition_Slime* slime, Slime_Shape shape,
                                        std::span<const Slime_Decoration_Group> groups) {
    propertyBlocks.CreateMaterialPropertyBlocks(slime, shape, Slime_Decoration_Indexes, groups, global);
}

// ---- Layouts

void Slime_Decorations::ChangeType_Slime(Definition_Slime& slime, std::span<const Slime_Decoration_Group> groups,
                                         Slime_Shape shape) {
    ResetType();
    if (maxCount > 0) {
        // The densest group sets how many slots are used, and the groups then divide that number.
        // PercentAdded goes to AddType as a limit on what is shown, not on what is placed.
        const std::vector<std::vector<int>> lists = DistributeItemsEvenlyIntoGroups(groups, CoverageMaximum(groups, false));
        const float scale = mixerPositions ? mixerPositions->Scale : 1.0f;
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (groups[g].Type)
                AddType(groups[g].Type, ColorsOf(groups[g]), lists[g], scale, groups[g].PercentAdded, true);
    }
    FillDrawingData(&slime, shape, groups);
    CreateSlimeDecorationIndexesToShow();
}

// Used where the slot count already includes the coverage and PercentAdded, through
// CoverageMaximum in mini mode. Hence the full coverage and the full percentage here: applying
// them again would thin the decorations twice.
void Slime_Decorations::ChangeType_Decoration(Definition_Slime& slime, Slime_Shape shape) {
    ResetType();
    const std::span<const Slime_Decoration_Group> groups = slime.Slime_Decoration_Groups;
    const std::vector<std::vector<int>> lists = DistributeItemsEvenlyIntoGroups(groups, 1.0f);
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (groups[g].Type) AddType(groups[g].Type, ColorsOf(groups[g]), lists[g], 1.0f, 1.0f, true);
    FillDrawingData(&slime, shape, groups);
    CreateSlimeDecorationIndexesToShow();
}

void Slime_Decorations::ChangeType_Mini_Decoration(const Definition_Decoration& type,
                                                   std::span<Definition_Material_Color* const> colors, float scale,
                                                   bool isGroup) {
    ResetType();
    // One type takes all slots. Shuffling them first keeps the variations and colours, which
    // AddType deals in turn, from forming a regular pattern along the slot order.
    std::vector<int> slots = RandomIndex::GetOrderedIndexes(maxCount);
    RandomIndex::Shuffle(slots);
    AddType(&type, colors, slots, scale, 1.0f, false);
    Definition_Slime* current = CurrentSlime(global);
    if (isGroup) {
        if (current) FillDrawingData(current, Slime_Shape::MiniSlime, current->Slime_Decoration_Groups);
    } else {
        // Outside a recipe the type is wrapped in a group of its own with its default material.
        // The group points at this local list, so the drawing data has to be built before the
        // block ends.
        std::vector<Definition_Material_Color*> generic = DefaultColors();
        const Slime_Decoration_Group alone(const_cast<Definition_Decoration*>(&type), type.DefaultMaterial(), &generic,
                                           0, 1.0f);
        FillDrawingData(nullptr, Slime_Shape::MiniSlime, std::span<const Slime_Decoration_Group>(&alone, 1));
    }
    CreateSlimeDecorationIndexesToShow();
}

void Slime_Decorations::ChangeDecorations_Slime(Definition_Slime& slime, const Mesh_Data& mesh, Slime_Shape shape,
                                                Slime_Vertex* slimeVertex, Definition_Mixer*) {
    if (mixerPositions) pushedInDirection = mixerPositions->PushedInMax * mixerPositions->PushedInDirection;
    // Only a flat slime is culled against the screen edges, and only when they are known; other
    // shapes draw their slots wherever they are.
    cullToScreen_ = shape == Slime_Shape::Flat && centerWorld;
    // Slots are sized for one vertex step. Releasing them when it changes makes
    // CreatePositions_Mesh build new ones; otherwise it would keep the old ones.
    if (slime_Vertex != slimeVertex && maxCount > 0) {
        slime_Vertex = nullptr;
        Release();
    }
    slime_Vertex = slimeVertex;
    CreatePositions_Mesh(mesh);
    // The shape parameter has done its work in the culling choice above; the drawing data is built
    // with Ball for each sheet.
    ChangeType_Slime(slime, slime.Slime_Decoration_Groups, Slime_Shape::Ball);
}

void Slime_Decorations::ChangeDecorations_Mixer(Definition_Slime& slime, Definition_Mixer*) {
    if (!mixerPositions) {
        // Without mixer positions there is nowhere to put decorations, so the previous ones are
        // cleared.
        ResetType();
        return;
    }
    // The direction at full strength; SetupJob scales it by the current morph amount each frame.
    pushedInDirection = mixerPositions->PushedInMax * mixerPositions->PushedInDirection;
    CreatePositions_Circular(1.0f, *mixerPositions, false);
    ChangeType_Slime(slime, slime.Slime_Decoration_Groups, Slime_Shape::Mixer);
}

void Slime_Decorations::ChangeDecorations_MiniJar(Definition_Slime& slime, Slime_Parameters_Decoration_Positions& positions) {
    // The coverage goes into the number of slots on the ring, which ChangeType_Decoration then
    // fills completely.
    CreatePositions_Circular(CoverageMaximum(slime.Slime_Decoration_Groups, true), positions, true);
    ChangeType_Decoration(slime, Slime_Shape::MiniJar);
}

void Slime_Decorations::ChangeDecorations_MiniSlime(Definition_Slime& slime, int maxNum, float radius) {
    CreatePositions_Spherical(CoverageMaximum(slime.Slime_Decoration_Groups, true), maxNum, radius);
    ChangeType_Decoration(slime, Slime_Shape::MiniSlime);
}

void Slime_Decorations::ChangeDecorations_DecorationType(const Definition_Decoration& decoration, int maxNum,
                                                         float radius) {
    // Needs no recipe: the number of points comes from the decoration's own coverage and the
    // colours are its defaults.
    CreatePositions_Spherical(CoverageMaximum(&decoration), maxNum, radius);
    ChangeType_Mini_Decoration(decoration, decoration.DefaultColors(), 1.0f, false);
}

void Slime_Decorations::ChangeDecorations_DecorationGroup(const Definition_Decoration_Group& decorationGroup,
                                                          int maxNum, float radius) {
    Definition_Slime* current = CurrentSlime(global);
    // The decoration must belong to the current recipe. If it does not, or there is no recipe, the
    // previous layout stays as it is.
    if (!current || !decorationGroup.Decoration) return;
    const Slime_Decoration_Group* group =
        Definition_Slime::Slime_Decoration_Group_For_Decoration(decorationGroup.Decoration, current->Slime_Decoration_Groups);
    if (!group) return;
    const std::vector<Definition_Material_Color*> colors = group->Colors ? *group->Colors
                                                                         : std::vector<Definition_Material_Color*>{};
    CreatePositions_Spherical(CoverageMaximum(decorationGroup.Decoration), maxNum, radius);
    ChangeType_Mini_Decoration(*decorationGroup.Decoration, colors, SharedSettings().DecorationGroupScale, true);
}

// ---- Per frame

DecorationJob::Padding Slime_Decorations::CullingBounds() {
    // Widens the screen edges by 0.2 so that decorations partly in view are kept, and multiplies
    // top and bottom by 1/√2: a top of 5 becomes 5.2 × 0.7071 = 3.68. When not culling, the
    // padding keeps its last values and the job is told not to skip by it.
    if (cullToScreen_ && centerWorld) {
        padding_.Top = (centerWorld->Side_Top() + 0.2f) * 0.70710677f;
        padding_.Bottom = (centerWorld->Side_Bottom() - 0.2f) * 0.70710677f;
        padding_.Left = centerWorld->Side_Left() - 0.2f;
        padding_.Right = centerWorld->Side_Right() + 0.2f;
    }
    return padding_;
}

void Slime_Decorations::SetupJob(engine::SceneObject& parent, engine::Camera* camera, bool pushIn, float morphAmount) {
    // The job gets raw pointers into the slot arrays and the mesh data, so they are set again
    // before each run; a new layout may have reallocated the arrays. Without a private mesh the
    // vertex step must exist, which UpdateDecorations checks first.
    DecorationJob& job = body_.job;
    const engine::Transform& t = parent.transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    job.LocalScale = glm::vec3(0.5f * unitScale); // decorations are sized in world units: in layout units for a cell
    job.ParentMatrix = glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), t.lossy_scale());
    job.DoNotRotate_Rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (camera) {
        const glm::vec3 look = position - camera->scene_object().transform().position();
        // A camera exactly at the parent's position gives no direction to look along, so the
        // identity rotation stays, as it does without a camera.
        if (look != glm::vec3(0.0f)) job.DoNotRotate_Rotation = VectorMath::LookRotation(look, DecorationJob::Up);
    }
    job.ParentTransform_Rotation = rotation;
    job.ParentTransform_Position = position;
    job.PushedInDirection = pushedInDirection * morphAmount;
    job.PushIn = pushIn;
    job.Bounds = CullingBounds();
    job.NormalAdjustment = SharedSettings().DecorationsNormalAdjustment;
    job.DontCalculateIfNotInBounds = cullToScreen_;
    job.DecorationIsEnabled = enabled_.data();
    job.Rotation = rotations_.data();
    for (int e = 0; e < 9; ++e) job.RotationMatrix.m[e] = rotationLanes_.data() + stride_ * static_cast<std::size_t>(e);
    job.JobData = jobData_.data();
    job.DecorationIsInBounds = inBounds_.data();
    job.Matrices = matrices_.data();
    if (ownMesh_) {
        job.Vertices = ownMesh_->Current.Vertices.data();
        job.Normals = ownMesh_->Current.Normals.data();
        for (int a = 0; a < 3; ++a) {
            job.HoleValue[a] = ownLanes_.data() + stride_ * static_cast<std::size_t>(a);
            job.Bump[a] = ownLanes_.data() + stride_ * static_cast<std::size_t>(3 + a);
        }
    } else {
        // These pointers lead into data the vertex step's job may still be writing. Taking the
        // addresses is fine, but reading has to wait, which is why UpdateDecorations schedules
        // this job behind that one.
        MeshData* md = slime_Vertex->GetMeshData();
        const SlimeVertexLanes& lanes = slime_Vertex->Lanes();
        job.Vertices = md->Current.Vertices.data();
        job.Normals = md->Current.Normals.data();
        for (int a = 0; a < 3; ++a) {
            job.HoleValue[a] = lanes.a[SlimeVertexLanes::HoleValueX + a];
            job.Bump[a] = lanes.a[SlimeVertexLanes::BumpX + a];
        }
    }
    body_.fast = useFastPath;
}

void Slime_Decorations::UpdateDecorations(engine::SceneObject* parent, engine::Camera* decorationCamera, bool pushIn,
                                          float percentToShow, bool frontOnly, const Slime_Deformer::Morpher* morpher) {
    lastDraws_ = 0;
    lastParts_ = 0;
    batches_.clear();
    parts_.clear();
    const bool live = slime_Vertex && !ownMesh_;
    if (!initialized || !parent || (!ownMesh_ && !slime_Vertex)) {
        // The vertex step's job is completed on this path too, so callers can rely on it being
        // finished after the call whether or not anything was drawn.
        if (slime_Vertex) slime_Vertex->JobComplete();
        return;
    }
    // No morpher counts as fully morphed, which leaves the push at full strength.
    const float m = morpher ? morpher->DeformAmount : 1.0f;
    SetupJob(*parent, decorationCamera, pushIn, m);
    // A dependency is needed only while the vertex step's job is running; an empty handle lets
    // this one start at once.
    const engine::JobHandle after =
        live && slime_Vertex->JobRunning() ? slime_Vertex->JobHandle() : engine::JobHandle{};
    handle_ = engine::Jobs::schedule_parallel_for(body_, maxCount, 64, after);
    // Waits right away, because the matrices and bounds flags are read on this thread below.
    handle_.complete();
    if (live) slime_Vertex->JobComplete();

    // A share of all filled slots, rounded down: 50 at 0.25 examine 12. The number is capped by
    // the length of the order below, since typeCount grows with each AddType even when a slot is
    // filled again.
    const int count = static_cast<int>(std::floor(static_cast<float>(typeCount) * percentToShow));
    for (DecorationsShown& shown : decorationsShown) shown.NumShown = 0;
    std::copy(matrices_.begin(), matrices_.end(), matrixArray.begin());

    const MeshData* md = SlotMeshData();
    const glm::vec3* rest = md ? md->Managed.Vertices.data() : nullptr;
    const int layer = parent->layer();
    const int examined = std::min(count, static_cast<int>(ordered_Indexes_Array.size()));
    for (int k = 0; k < examined; ++k) {
        const int s = ordered_Indexes_Array[static_cast<std::size_t>(k)];
        const std::optional<Slime_Decoration_Index>& index = Slime_Decoration_Indexes[static_cast<std::size_t>(s)];
        // Front-only drawing leaves out slots whose rest position has positive z, the side facing
        // away from the camera. The rest position is used so that deformation does not make
        // decorations come and go.
        bool candidate = !(frontOnly && rest && rest[s].z > 0.0f);
        for (DecorationsShown& shown : decorationsShown) {
            if (!index || shown.Type != index->Type) continue;
            // The type's quota is used up in drawing order, also by slots that are then left out
            // as rear-facing or off screen. The chosen set therefore stays the same while the
            // slime moves, and no decoration appears because another left the view.
            if (shown.NumShown >= shown.NumberToShow)
                candidate = false;
            else
                ++shown.NumShown;
        }
        if (candidate && (!cullToScreen_ || inBounds_[static_cast<std::size_t>(s)])) {
            if (useInstancing) Collect(s);
            else Draw(s, layer);
        }
    }
    if (useInstancing) DrawBatches(layer);
}

// Splits a slot into its submeshes and files each under a batch. Mesh, submesh, material and
// texture must match within a batch because one draw call shares them; colour and intensity may
// differ, as they travel with each instance.
void Slime_Decorations::Collect(int slot) {
    const std::optional<Slime_Decoration_Index>& index = Slime_Decoration_Indexes[static_cast<std::size_t>(slot)];
    if (!index || !index->Variation || !index->Variation->Mesh) return;
    const engine::Mesh* mesh = index->Variation->Mesh.get();
    const bool live = slime_Vertex && !ownMesh_;
    // Deep materials apply only where the vertex step supplies hole values; slots on a private
    // mesh keep their normal material.
    const bool deep = live && slime_Vertex->Lanes().a[SlimeVertexLanes::HoleValueZ][slot] > SharedSettings().DeepHoleThreshold;
    for (int j = 0; j < index->SubMeshesLength; ++j) {
        const Slime_Decoration_Index::BlockProperties& p = index->BlockPropertiesArray[static_cast<std::size_t>(j)];
        const engine::Material* material = index->Materials[static_cast<std::size_t>(j)];
        const engine::Material* deepMaterial = index->DeepMaterials[static_cast<std::size_t>(j)];
        if (deepMaterial && deep) material = deepMaterial;
        if (!material) continue;
        // Batches are few (types × variations × parts × finishes): a linear search.
        std::size_t b = 0;
        for (; b < batches_.size(); ++b) {
            const Batch& k = batches_[b];
            if (k.mesh == mesh && k.submesh == j && k.material == material && k.texture == p.Texture) break;
        }
        if (b == batches_.size()) batches_.push_back(Batch{mesh, j, material, p.Texture, 0, 0});
        ++batches_[b].count;
        // The batch is stored as an index, not a pointer, since batches_ may move in memory as it
        // grows.
        parts_.push_back(Part{static_cast<int>(b), slot, p.Color, p.Intensity});
    }
}

void Slime_Decorations::DrawBatches(int layer) {
    const std::size_t n = parts_.size();
    // The buffers only grow, so a frame with fewer parts reuses the memory.
    if (instanceMatrices_.size() < n) instanceMatrices_.resize(n);
    if (instanceValues_.size() < 2 * n) instanceValues_.resize(2 * n);
    int first = 0;
    for (Batch& b : batches_) {
        // Turns the counts into start positions: batches of 3 and 2 parts start at 0 and 3. The
        // next loop counts each back up to its old value while placing the parts.
        b.first = first;
        first += b.count;
        b.count = 0; // refilled below, as the batch's cursor
    }
    // Each batch's instances in drawing order.
    for (const Part& p : parts_) {
        Batch& b = batches_[static_cast<std::size_t>(p.batch)];
        const std::size_t i = static_cast<std::size_t>(b.first + b.count++);
        instanceMatrices_[i] = matrixArray[static_cast<std::size_t>(p.slot)];
        // Two vectors per instance, colour first and then intensity in x. The properties array
        // below lists its ids in the same order and must stay in step.
        instanceValues_[2 * i] = p.color.vec4();
        instanceValues_[2 * i + 1] = glm::vec4(p.intensity, 0.0f, 0.0f, 0.0f);
    }
    const int properties[2] = {colorId_, intensityId_};
    for (const Batch& b : batches_) {
        block_.clear();
        if (b.texture) block_.set_texture(textureId_, b.texture);
        const std::size_t at = static_cast<std::size_t>(b.first), count = static_cast<std::size_t>(b.count);
        const std::span<const glm::mat4> matrices(instanceMatrices_.data() + at, count);
        // Values start at twice the matrix offset: a batch starting at instance 3 reads from
        // element 6.
        const std::span<const glm::vec4> values(instanceValues_.data() + 2 * at, 2 * count);
        engine::Graphics::draw_mesh_instanced(*b.mesh, matrices, *b.material, layer, nullptr, b.submesh, &block_,
                                              properties, values);
        ++lastDraws_;
    }
    // Counts parts, while lastDraws_ counts calls, so the two together show how much batching
    // saves.
    lastParts_ = static_cast<int>(n);
}

// The path without instancing: one call per submesh, with colour and intensity set in the property
// block. It picks materials by the same rule as Collect, so a change to one belongs in both.
void Slime_Decorations::Draw(int slot, int layer) {
    const std::optional<Slime_Decoration_Index>& index = Slime_Decoration_Indexes[static_cast<std::size_t>(slot)];
    if (!index || !index->Variation || !index->Variation->Mesh) return;
    const engine::Mesh& mesh = *index->Variation->Mesh;
    const bool live = slime_Vertex && !ownMesh_;
    const bool deep = live && slime_Vertex->Lanes().a[SlimeVertexLanes::HoleValueZ][slot] > SharedSettings().DeepHoleThreshold;
    for (int j = 0; j < index->SubMeshesLength; ++j) {
        const Slime_Decoration_Index::BlockProperties& p = index->BlockPropertiesArray[static_cast<std::size_t>(j)];
        // The block is shared by all draws; without clearing, a part with no texture would inherit
        // that of the part before it.
        block_.clear();
        block_.set_color(colorId_, p.Color);
        block_.set_float(intensityId_, p.Intensity);
        if (p.Texture) block_.set_texture(textureId_, p.Texture);
        engine::Material* material = index->Materials[static_cast<std::size_t>(j)];
        engine::Material* deepMaterial = index->DeepMaterials[static_cast<std::size_t>(j)];
        if (deepMaterial && deep) material = deepMaterial;
        if (!material) continue;
        engine::Graphics::draw_mesh(mesh, matrixArray[static_cast<std::size_t>(slot)], *material, layer, nullptr, j,
                                    &block_);
        ++lastDraws_;
        ++lastParts_;
    }
}
