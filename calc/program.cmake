# The calculation program: calc/main.cpp hands argv to the run frame.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  add_executable(calc ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
  target_link_libraries(calc PRIVATE calc_run)
endif()
