# The calculation program: calc/main.cpp hands argv to the run frame. It is built as bin/calc
# (the build folder calc/ holds the libraries of its subsystems).
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  add_executable(calc ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(calc PRIVATE calc_run platform_vemowin)
  set_target_properties(calc PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  # The logos and pictures calc's status screens show, drawn into bin/pictures beside it: no
  # build of calc goes without them.
  if(TARGET pictures)
    add_dependencies(calc pictures)
  endif()
endif()
