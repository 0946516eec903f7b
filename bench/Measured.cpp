#include "bench/Measured.h"

#include <valgrind/callgrind.h>

namespace
{

/// The measured regions of the running benchmark so far.
int64_t g_regions = 0;

/// The one region of each benchmark that is counted. Those before it pay for what the process does once.
constexpr int64_t kCounted = 1;

} // namespace

Measured::Measured() : m_isCounted(RUNNING_ON_VALGRIND && g_regions++ == kCounted)
{
    if (m_isCounted)
        CALLGRIND_START_INSTRUMENTATION;
}

Measured::~Measured()
{
    if (m_isCounted)
        CALLGRIND_STOP_INSTRUMENTATION;
}

void Measured::EndBenchmark(const std::string& name)
{
    // The request's macro ends a temporary's life before it reads it.
    const std::string description = name + " 1";
    if (g_regions > kCounted)
        CALLGRIND_DUMP_STATS_AT(description.c_str());
    g_regions = 0;
}
