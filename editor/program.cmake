# The input program, built as bin/editor (the build folder editor/ holds its libraries).
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  add_executable(editor ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(editor PRIVATE editor_core editor_loads editor_sections)
  if(TARGET platform_sdl)
    target_link_libraries(editor PRIVATE platform_sdl)
  endif()
  set_target_properties(editor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
endif()
