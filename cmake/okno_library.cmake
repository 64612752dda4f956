# okno_library(NAME KIND SOURCES...): a library (KIND STATIC or OBJECT) of the folder it is
# declared in, whose headers only its users see.
#
# The headers among SOURCES (.h) are linked into ${CMAKE_BINARY_DIR}/include/NAME/<folder>/,
# the library's only public include folder, so an `#include "<folder>/x.h"` keeps its form
# and resolves only in a target that links NAME. The library's own folder is private to its
# sources. A private test hook (a header named *_p.h) goes instead into NAME_test_hooks, an
# interface library that only tests link.
function(okno_library name kind)
  set(sources ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(public ${CMAKE_BINARY_DIR}/include/${name})
  set(hooks ${CMAKE_BINARY_DIR}/include/${name}_test_hooks)
  file(REMOVE_RECURSE ${public} ${hooks})
  file(MAKE_DIRECTORY ${public}/${folder})

  set(has_hooks OFF)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.h$")
      continue()
    endif()
    get_filename_component(file ${source} NAME)
    if(file MATCHES "_p\\.h$")
      file(MAKE_DIRECTORY ${hooks}/${folder})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${hooks}/${folder}/${file} SYMBOLIC)
      set(has_hooks ON)
    else()
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${public}/${folder}/${file} SYMBOLIC)
    endif()
  endforeach()

  add_library(${name} ${kind} ${sources})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${public}>)
  okno_own_folder(${name})
  target_compile_features(${name} PUBLIC cxx_std_17)
  if(has_hooks)
    add_library(${name}_test_hooks INTERFACE)
    target_include_directories(${name}_test_hooks INTERFACE ${hooks})
    target_link_libraries(${name}_test_hooks INTERFACE ${name})
  endif()
endfunction()

# okno_own_folder(TARGET): lets the sources of TARGET include the headers of the folder it
# is declared in by their full name ("<folder>/x.h"), and no other folder's.
function(okno_own_folder target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(own ${CMAKE_BINARY_DIR}/private/${target})
  file(REMOVE_RECURSE ${own})
  get_filename_component(parent ${own}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${own}/${folder} SYMBOLIC)
  target_include_directories(${target} PRIVATE ${own})
endfunction()
