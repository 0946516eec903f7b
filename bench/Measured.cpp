#include "bench/Measured.h"

#include <valgrind/callgrind.h>

namespace
{

bool g_isWarm = false;
int64_t g_counted = 0;

} // namespace

Measured::Measured() : m_isCounted(RUNNING_ON_VALGRIND && g_isWarm)
{
    g_isWarm = true;
    if (m_isCounted)
        CALLGRIND_START_INSTRUMENTATION;
}

Measured::~Measured()
{
    if (!m_isCounted)
        return;
    CALLGRIND_STOP_INSTRUMENTATION;
    ++g_counted;
}

void Measured::EndBenchmark(const std::string& name)
{
    // The request's macro ends a temporary's life before it reads it.
    const std::string description = name + " " + std::to_string(g_counted);
    if (g_counted > 0)
        CALLGRIND_DUMP_STATS_AT(description.c_str());
    g_isWarm = false;
    g_counted = 0;
}
