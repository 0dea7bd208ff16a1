// Linked into every test executable: after the last test, the job pool's worker threads are
// waited for, so that none is still ending while the sanitizers check the process at exit.
#include "engine/jobs/jobs.h"

#include <gtest/gtest.h>

namespace {

class JobsPoolEnvironment final : public ::testing::Environment {
public:
    void TearDown() override { engine::Jobs::shutdown(); }
};

[[maybe_unused]] ::testing::Environment* const jobs_pool_environment =
    ::testing::AddGlobalTestEnvironment(new JobsPoolEnvironment);

} // namespace
