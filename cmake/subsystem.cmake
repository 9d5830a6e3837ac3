# One static library per subsystem folder. The sources of a folder are all its *.cpp files,
# so a new unit needs no edit here; headers are included as "<folder>/<file>.h" from the
# source root (e.g. #include "calc/run/run_status.h").
#
#   planeframe_library(<target> [DEPENDS <targets>...] [SYSTEM <libs>...])
#
# A library depends only on the rooms its line of the table in README.md (Layout) names, which
# scripts/check_layers.sh enforces; a folder without sources yet still gets a static library so
# that others can name it.
function(planeframe_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;SYSTEM" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    if(NOT EXISTS ${placeholder})
      file(WRITE ${placeholder} "// ${target} has no units yet.\n")
    endif()
    set(sources ${placeholder})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} ${ARG_SYSTEM})
endfunction()
