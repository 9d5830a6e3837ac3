if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  add_executable(editor ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(editor PRIVATE editor_core)
endif()
