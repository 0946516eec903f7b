# What `cmake --install` gives: the two libraries with their data, the headers, and the package for find_package(kq).
# Nothing installed names the prefix, so it can be moved.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(headers ${CMAKE_INSTALL_INCLUDEDIR}/kq)
set(package ${CMAKE_INSTALL_LIBDIR}/cmake/kq)

set_target_properties(kq PROPERTIES INSTALL_RPATH $ORIGIN)
set_target_properties(kqplatform PROPERTIES EXPORT_NAME platform)
target_compile_features(kqplatform INTERFACE cxx_std_20)
install(TARGETS kq kqplatform EXPORT kqTargets INCLUDES DESTINATION ${headers})
install(DIRECTORY ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}/kq TYPE LIB)

# The headers left out are the platform's own wrappers of the system and of other libraries.
install(DIRECTORY kq platform DESTINATION ${headers} FILES_MATCHING PATTERN *.h
    REGEX "/platform/(os/(FileDescriptor|Icu|Poisoning)|spreadsheet/XmlPart|storage/Gsf(Descriptor(Input|Output))?)\\.h$" EXCLUDE)

write_basic_package_version_file(kqConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(EXPORT kqTargets NAMESPACE kq:: DESTINATION ${package})
install(FILES cmake/kqConfig.cmake ${PROJECT_BINARY_DIR}/kqConfigVersion.cmake DESTINATION ${package})
