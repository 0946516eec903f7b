# Defines kq::kq, the library, and kq::platform, which comes with it.
include(CMakeFindDependencyMacro)
find_dependency(fmt)

include(${CMAKE_CURRENT_LIST_DIR}/kqTargets.cmake)
