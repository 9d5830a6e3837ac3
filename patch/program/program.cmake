if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  add_executable(patch ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(patch PRIVATE patch_lib)
  # build/patch is the folder of patch_lib, so the program goes to build/patch/program.
  set_target_properties(patch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/patch/program)
endif()
