#pragma once
// The per-vertex soft-body step of a slime sheet. Every frame each vertex is displaced from its
// deform-from position by a hole (pushed along the view under each finger), a stretch (dragged
// along each finger's stroke) and a bump (the oozy ripple); holes and stretches follow targets
// that the fingers push and that relax back to zero. The work runs as a parallel job over the
// vertices (SlimeVertexKernel); its state lives in long-lived buffers allocated when the mesh is
// adopted, so a frame allocates nothing.
#include "appearance/slime_color_values.h"
#include "appearance/slime_shape.h"
#include "engine/core/color.h"
#include "engine/jobs/jobs.h"
#include "engine/jobs/native_buffer.h"
#include "engine/scene/component.h"
#include "sim/mesh_data.h"
#include "sim/slime_deformer.h"
#include "sim/slime_vertex_kernel.h"
#include "sim/slime_vertex_types.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

class Definition_Slime_Color_Type;
class Shared;
struct Slime_Globals;

class Slime_Vertex : public engine::Component {
public:
    // A rate factor that falls geometrically while no finger touches.
    class SlowDown {
    public:
        float Current = 1.0f;
        float SlowDownValue(bool fingerIsTouching, float value);
    };

    SlowDown SlowDown_Hole_Move, SlowDown_Hole_Relax, SlowDown_Stretch_Move, SlowDown_Stretch_Relax;
    Slime_Globals* global = nullptr;
    Shared* shared = nullptr; // null: the shared instance
    int maxFingers = 10;      // at most SlimeVertexKernel::MaxFingers
    bool initialized = false;
    bool shouldRecalculateNormals = false;
    Slime_Shape shape = Slime_Shape::Ball;
    const Slime_Bump_Data* slime_Bump_Data = nullptr;
    Slime_Deformer* deformer = nullptr;

    // Managed copies for the colour code and the decoration pass, sized once.
    std::vector<glm::vec3> listNormals;
    std::vector<glm::vec3> arrayNormals;
    std::vector<engine::Color> arrayColors;
    std::vector<Hole> ArrayHoles;
    std::vector<Stretch> ArrayStretches;

    // The recipe's colouring; without a type or values the sheet keeps plain vertex colours.
    const Definition_Slime_Color_Type* color_Type = nullptr;
    std::optional<Slime_Color_Values> color_Values;

    void CreateSlimeVertex(const std::shared_ptr<engine::Mesh>& mesh);
    void Reset();
    void Calculate_Stretch_Taper(float left, float right, float top, float bottom);
    void ChangeSlimeMaterial(Slime_Shape shape, const Slime_Bump_Data* bump, bool materialIsOozy);
    bool ShouldRecalculateNormals(Slime_Shape shape, bool materialIsOozy) const;
    void ClearMeshColors();
    // Takes the colour type and values whose vertex colours are written at every upload.
    void ChangeSlimeColors(const Definition_Slime_Color_Type* colorType, std::optional<Slime_Color_Values> colorValues);
    // Places the sheet min(amount, 0.999) of the way from the rest pose to target (one position
    // per vertex), after a Reset.
    void Morph(float amount, std::span<const glm::vec3> target);

    // Prepares and schedules the frame's job. Shapes other than Ball and Flat are completed at
    // once; for those two the job is left running for the decoration pass to depend on, and is
    // completed at the latest before the frame renders.
    void CreateSlimeVertexJob(std::span<const Slime_Deformer::StretchVector> stretchVectors, glm::vec3 forward,
                              Slime_Shape shape);
    // Finishes the job if it is still running, uploads, and tells the deformer.
    void JobComplete();
    void SetMeshVertices();
    // To be called by anything else that rewrites MeshData.Original, before the next job.
    void OriginalChanged();
    engine::JobHandle JobHandle() const { return handle_; }
    bool JobRunning() const { return scheduled_; }

    // Read access (not while a job runs).
    int Count() const { return count_; }
    int MaxFingers() const { return static_cast<int>(fingers_.size()); }
    MeshData* GetMeshData() const { return meshData_.get(); }
    Hole HoleAt(int i) const;
    Stretch StretchAt(int i) const;
    glm::vec3 BumpAt(int i) const;
    glm::vec3 DepthAt(int i) const;
    float TaperAt(int i) const { return taper_[i]; }
    bool FingerWasTouched(int j) const { return j >= 0 && j < MaxFingers() && fingerWasTouched_[j]; }
    std::span<const Finger> Fingers() const { return fingers_.span(); }
    // The per-vertex state lanes (hole, stretch, bump, depth), written by the running job.
    const SlimeVertexLanes& Lanes() const { return lanes_; }
    // The input of the last scheduled job (for checks against the reference kernel).
    const JobSlime& LastJob() const { return job_; }

protected:
    void on_create() override;
    void on_destroy() override;
    bool wants_update() const override { return false; }
    bool wants_late_update() const override { return false; }

private:
    struct VertexJob final : engine::JobBody {
        Slime_Vertex* owner = nullptr;
        void execute(int begin, int end) override;
    };

    Shared* SharedParameters() const;
    void BuildJob(glm::vec3 forward, Slime_Shape shape);
    void FinishRunningJob();
    float LaneValue(int array, int i) const { return lanes_.a[array][i]; }

    std::unique_ptr<MeshData> meshData_;
    int count_ = 0;
    std::size_t stride_ = 0;
    engine::NativeBuffer<bool> fingerWasTouched_;
    engine::NativeBuffer<Finger> fingers_;
    engine::NativeBuffer<float> state_; // the lanes, one stride apart
    engine::NativeBuffer<float> rest_;  // MeshData.Original as lanes
    engine::NativeBuffer<float> taper_;
    SlimeVertexLanes lanes_;
    std::vector<float> heightLevels_;
    JobSlime job_;
    VertexJob body_;
    engine::JobHandle handle_;
    glm::vec3 lastForward_{0.0f, 0.0f, 1.0f};
    bool scheduled_ = false;
    int hook_ = 0;
    std::size_t reportedShortTarget_ = static_cast<std::size_t>(-1);
};
