# mirvala_add_library(<target> <folder> SOURCES <files...>)
#
# One static library per folder. A library exposes only its own headers: each
# header listed in SOURCES is linked into an include root of the library's own
# (<build>/include/<target>/<folder>/<header>), so `#include "<folder>/X.h"`
# finds a header of another library only when that library is linked. A use
# across the layers that the design forbids therefore fails to compile.
function(mirvala_add_library target folder)
  cmake_parse_arguments(L "" "" "SOURCES" ${ARGN})
  add_library(${target} STATIC ${L_SOURCES})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${root})
  foreach(source ${L_SOURCES})
    if(source MATCHES "\\.h$")
      get_filename_component(dir ${root}/${folder}/${source} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${root}/${folder}/${source} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()
