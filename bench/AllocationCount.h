#pragma once

#include <cstdint>

/// How many times the program has called operator new so far. The benchmark program replaces the global operator new
/// to count, so the libraries' allocations are counted too; what C code allocates with malloc is not.
uint64_t AllocationCount();
