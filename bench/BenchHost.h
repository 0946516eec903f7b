#pragma once

#include "host/SampleHost.h"

/// The host that all benchmarks run in. Its folder is removed after the run.
SampleHost& BenchHost();
