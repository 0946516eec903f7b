# Makes the object library <group>_<folder> from the sources of one folder, and adds its objects to the list
# <group>_OBJECTS. The folder "." gives <group>_top. Further arguments name the libraries that the folder uses.
function(kq_add_folder group folder)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    string(REPLACE "." "top" name ${group}_${folder})
    add_library(${name} OBJECT ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN})
    set(${group}_OBJECTS ${${group}_OBJECTS} $<TARGET_OBJECTS:${name}> PARENT_SCOPE)
endfunction()
