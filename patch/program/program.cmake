if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  add_executable(patch ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(patch PRIVATE patch_lib)
endif()
