#pragma once
// The decorations of one body (the live slime, the slime in the mixer, a small jar or catalogue
// slime): the layout of slots over the body's vertices (or a generated circle or sphere of
// points), rebuilt on every recipe change, and the per-frame placement and drawing.
//
// Slots of a live slime are the vertices of its sheet, sharing the vertex step's pose, press and
// bump buffers; otherwise the component owns a pose record and zeroed press and bump lanes. Per-slot
// buffers are long-lived and sized once per slot set, so the per-frame pass allocates nothing.
#include "sim/decoration_job.h"
#include "appearance/slime_decoration_index.h"
#include "appearance/slime_decorations_propertyblocks.h"
#include "engine/jobs/jobs.h"
#include "engine/jobs/native_buffer.h"
#include "engine/render/material_properties.h"
#include "sim/slime_decorations_link.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class Definition_Decoration;
class Definition_Decoration_Group;
class Definition_Material_Color;
class Global_Properties;
class iPhoneX_CenterWorld;
class MeshData;
class Shared;
class Slime_Decoration_Group;
class Slime_Parameters_Decoration_Positions;

class Slime_Decorations : public Slime_DecorationsLink {
public:
    struct DecorationsShown {
        const Definition_Decoration* Type = nullptr;
        int NumShown = 0;
        int NumberToShow = 0;
    };

    Global_Properties* global = nullptr;
    iPhoneX_CenterWorld* centerWorld = nullptr; // the flat slime's screen fit: culling
    std::vector<DecorationsShown> decorationsShown;
    Slime_Decorations_PropertyBlocks propertyBlocks;
    Slime_Vertex* slime_Vertex = nullptr;
    std::vector<int> ordered_Indexes_List;
    std::vector<int> ordered_Indexes_Array; // the drawing order
    std::vector<std::optional<Slime_Decoration_Index>> Slime_Decoration_Indexes;
    std::vector<glm::mat4> matrixArray;
    int maxCount = 0;
    int typeCount = 0;
    bool initialized = false;
    glm::vec3 pushedInDirection{0.0f};
    // The decoration parameters of the mixer in use (the mixer definition carries none yet).
    Slime_Parameters_Decoration_Positions* mixerPositions = nullptr;
    Shared* shared = nullptr;  // null: the shared instance
    // World units per layout unit: the slot counts and circle radii of the positions' assets are
    // for bodies measured in world units, a list cell is measured in canvas pixels.
    float unitScale = 1.0f;
    bool useFastPath = true;   // false: the per-slot placement as written
    // One instanced draw per (mesh, part, material, texture) in the order each first appears, the
    // parts' colours and intensities per instance; false: one draw per slot and part.
    bool useInstancing = true;

    // ---- Layouts (the shared generator is seeded by the caller)
    void ChangeDecorations_Mixer(Definition_Slime& slime, Definition_Mixer* mixer) override;
    void ChangeDecorations_Slime(Definition_Slime& slime, const Mesh_Data& mesh, Slime_Shape shape,
                                 Slime_Vertex* slimeVertex, Definition_Mixer* mixer) override;
    void ChangeDecorations_MiniJar(Definition_Slime& slime, Slime_Parameters_Decoration_Positions& positions);
    void ChangeDecorations_MiniSlime(Definition_Slime& slime, int maxNum, float radius);
    void ChangeDecorations_DecorationType(const Definition_Decoration& decoration, int maxNum, float radius);
    void ChangeDecorations_DecorationGroup(const Definition_Decoration_Group& decorationGroup, int maxNum, float radius);

    // ---- Layout steps
    void CreatePositions_Mesh(const Mesh_Data& mesh);
    void CreatePositions_Circular(float coverage, Slime_Parameters_Decoration_Positions& positions, bool jar);
    void CreatePositions_Spherical(float coverage, int num, float radius);
    void CreateArrays(std::span<const glm::vec3> positions, std::span<const glm::vec3> normals);
    std::vector<std::vector<int>> DistributeItemsEvenlyIntoGroups(std::span<const Slime_Decoration_Group> groups,
                                                                  float coveragePercent) const;
    float CoverageProportion(std::span<const Slime_Decoration_Group> groups, int groupNum) const;
    float CoverageMaximum(const Definition_Decoration* decoration) const;
    float CoverageMaximum(std::span<const Slime_Decoration_Group> groups, bool isMiniSlime) const;
    void ChangeType_Slime(Definition_Slime& slime, std::span<const Slime_Decoration_Group> groups, Slime_Shape shape);
    void ChangeType_Decoration(Definition_Slime& slime, Slime_Shape shape);
    void ChangeType_Mini_Decoration(const Definition_Decoration& type, std::span<Definition_Material_Color* const> colors,
                                    float scale, bool isGroup);
    void ResetType();
    void AddType(const Definition_Decoration* type, std::span<Definition_Material_Color* const> colors,
                 std::span<const int> indexes, float scale, float percentToAdd, bool randomColors);
    std::vector<Definition_Material_Color*> DefaultColors() const;
    void CreateSlimeDecorationIndexesToShow();

    // ---- Per frame
    void UpdateDecorations(engine::SceneObject* parent, engine::Camera* decorationCamera, bool pushIn,
                           float percentToShow, bool frontOnly, const Slime_Deformer::Morpher* morpher) override;
    DecorationJob::Padding CullingBounds();

    // Read access to the slot arrays.
    bool DecorationIsEnabled(int i) const { return enabled_[static_cast<std::size_t>(i)]; }
    bool DecorationIsInBounds(int i) const { return inBounds_[static_cast<std::size_t>(i)]; }
    const glm::quat& Rotations(int i) const { return rotations_[static_cast<std::size_t>(i)]; }
    const glm::mat4& Matrices(int i) const { return matrices_[static_cast<std::size_t>(i)]; }
    const DecorationJobData& JobData(int i) const { return jobData_[static_cast<std::size_t>(i)]; }
    MeshData* SlotMeshData() const;
    // The job of the last pass (for checks and benchmarks).
    const DecorationJob& LastJob() const { return body_.job; }
    // Draws the last pass queued, and the slot parts they drew.
    int LastDrawCount() const { return lastDraws_; }
    int LastPartCount() const { return lastParts_; }
    // The rest pose, press and bump lanes of slots the component owns (no vertex step); tests press.
    float* OwnHoleLane(int axis) { return ownLanes_.created() ? ownLanes_.data() + stride_ * axis : nullptr; }

protected:
    void on_create() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    struct Body final : engine::JobBody {
        DecorationJob job;
        bool fast = true;
        void execute(int begin, int end) override;
    };

    void Release();
    void FillDrawingData(const Definition_Slime* slime, Slime_Shape shape, std::span<const Slime_Decoration_Group> groups);
    Shared& SharedSettings() const;
    void SetupJob(engine::SceneObject& parent, engine::Camera* camera, bool pushIn, float morphAmount);
    void Draw(int slot, int layer);
    // The instanced path: the slot's parts join their batches; then the batches are queued.
    void Collect(int slot);
    void DrawBatches(int layer);

    std::unique_ptr<MeshData> ownMesh_;
    std::size_t stride_ = 0;
    engine::NativeBuffer<float> ownLanes_; // hole x, y, z, bump x, y, z
    engine::NativeBuffer<DecorationJobData> jobData_;
    engine::NativeBuffer<bool> enabled_;
    engine::NativeBuffer<bool> inBounds_;
    engine::NativeBuffer<glm::quat> rotations_;
    engine::NativeBuffer<float> rotationLanes_; // nine lanes, one stride apart
    engine::NativeBuffer<glm::mat4> matrices_;
    DecorationJob::Padding padding_;
    bool cullToScreen_ = false; // the flat slime with its screen fit
    Body body_;
    engine::JobHandle handle_;
    engine::MaterialPropertyBlock block_;
    int colorId_ = 0, intensityId_ = 0, textureId_ = 0;
    int lastDraws_ = 0, lastParts_ = 0;

    struct Batch {
        const engine::Mesh* mesh = nullptr;
        int submesh = 0;
        const engine::Material* material = nullptr;
        const engine::Texture* texture = nullptr;
        int count = 0, first = 0;
    };
    struct Part {
        int batch = 0, slot = 0;
        engine::Color color;
        float intensity = 1.0f;
    };
    // Per-frame scratch of the instanced path; capacity is kept, so it grows only with the parts shown.
    std::vector<Batch> batches_;
    std::vector<Part> parts_;
    std::vector<glm::mat4> instanceMatrices_;
    std::vector<glm::vec4> instanceValues_; // per instance: colour, then (intensity, 0, 0, 0)
};
