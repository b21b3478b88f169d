# Every header compiles on its own, seeing only what its layer's dependents see: one tiny source
# per header (unoptimised, no debug info: only the parse matters). The target skysalvo_header_check
# builds them all; CTest runs it, so the everyday build does not pay for it.
option(SKYSALVO_HEADER_CHECK "Add the target that compiles every header alone" ON)
if(SKYSALVO_HEADER_CHECK)
  add_custom_target(skysalvo_header_check)
endif()

function(skysalvo_check_headers layer target)
  if(NOT SKYSALVO_HEADER_CHECK OR NOT TARGET ${target})
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${layer}/*.h)
  set(sources "")
  foreach(header ${headers})
    string(REGEX REPLACE "\\.h$" ".cpp" source "${CMAKE_BINARY_DIR}/HeaderCheck/${header}")
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND sources ${source})
  endforeach()
  if(NOT sources)
    return()
  endif()
  string(TOLOWER ${layer} name)
  add_library(skysalvo_headers_${name} OBJECT EXCLUDE_FROM_ALL ${sources})
  add_dependencies(skysalvo_header_check skysalvo_headers_${name})
  # The layer's public face only: a header that needs its layer's private dependencies fails here.
  target_link_libraries(skysalvo_headers_${name} PRIVATE ${target} skysalvo_warnings)
  target_compile_options(skysalvo_headers_${name} PRIVATE -O0 -g0)
  # Each header in a translation unit of its own, or the check would see its neighbours' includes.
  set_target_properties(skysalvo_headers_${name} PROPERTIES UNITY_BUILD OFF)
endfunction()
