#pragma once
// Parallel-for jobs over index ranges, in batches, with completion handles and dependencies.
//
// A job body is a long-lived object owned by its caller (usually a component), so scheduling
// allocates nothing. Work is executed when the handle is completed: dependencies first, then
// the batches of the job, spread over the worker threads (oneTBB) or run in order on the calling
// thread (the inline runner, deterministic, for tests). Everything scheduled in a frame is
// completed in that frame.
#include <cstdint>

namespace engine {

// The work of one job: called once per batch with the half-open index range [begin, end).
class JobBody {
public:
    virtual ~JobBody() = default;
    virtual void execute(int begin, int end) = 0;
};

class JobHandle {
public:
    JobHandle() = default;
    bool valid() const { return slot_ >= 0; }
    // Runs the job (and what it depends on) if it has not run yet. Idempotent.
    void complete();
    bool is_completed() const;

private:
    friend class Jobs;
    JobHandle(int slot, std::uint32_t generation) : slot_(slot), generation_(generation) {}
    int slot_ = -1;
    std::uint32_t generation_ = 0;
};

class Jobs {
public:
    enum class Mode { Inline, Parallel };

    // Inline: every batch runs in index order on the calling thread.
    // Parallel: oneTBB with the given number of worker threads (0 = all hardware threads).
    static void configure(Mode mode, int workers = 0);
    static Mode mode();
    static int worker_count();

    // Schedules body over [0, count) in batches of batch_size indices. The body must outlive the
    // completion of the handle. A dependency is completed before this job runs.
    static JobHandle schedule_parallel_for(JobBody& body, int count, int batch_size,
                                           JobHandle depends_on = {});

    // Runs body over [0, count) right away, in batches, on the configured runner.
    static void run_parallel_for(JobBody& body, int count, int batch_size);

    // Completes every job still pending (called by the frame loop at the end of a frame).
    static void complete_all();

    // Completes what is pending, drops the arena and waits until every worker thread has ended,
    // so that nothing of the pool is still running when the process exits. Later use starts a
    // new pool.
    static void shutdown();
};

// A body that forwards to a callable held by reference: for one-off calls where a lambda is
// convenient. The callable must outlive the job.
template <typename F>
class JobLambda final : public JobBody {
public:
    explicit JobLambda(F& f) : f_(f) {}
    void execute(int begin, int end) override { f_(begin, end); }

private:
    F& f_;
};

} // namespace engine
