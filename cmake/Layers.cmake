# zentrova_layer(folder [linked folders...]) makes the static library zentrova_<folder> from
# src/<folder>. Its headers are reached as "<folder>/name.h" through a view that holds only that
# folder, so a library reaches the headers of the libraries it links and of no others.
function(zentrova_layer folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp
       ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
  set(view ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
  add_library(zentrova_${folder} STATIC ${sources})
  target_include_directories(zentrova_${folder} PUBLIC ${view})
  foreach(below IN LISTS ARGN)
    target_link_libraries(zentrova_${folder} PUBLIC zentrova_${below})
  endforeach()
endfunction()
