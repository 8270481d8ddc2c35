# What every target of the project is given: its include folder and its warnings.
#
# Include folders: no target sees the source tree. Each library stages the headers listed in
# its sources under ${CMAKE_BINARY_DIR}/include/<target>/<folder>/ (links to the files in the
# source folder) and gives that folder to itself and to what links it. A target therefore sees
# "lib/core/encodings.h" only when it links trwk_core, and never the headers of a higher layer.
#
# Warnings: set per target. The product code gets -Wshadow -Wconversion on top of the usual
# ones, and -Wsign-conversion as well with clang (scripts/build-clang builds the product so,
# with the warnings as errors); tests, benchmarks and fuzz targets get the usual ones. Qt,
# GoogleTest and Google Benchmark come in as imported targets, so their headers are system
# headers and stay quiet.

set(trwk_include_root ${CMAKE_BINARY_DIR}/include)
set(trwk_warnings -Wall -Wextra -Wpedantic)
if(TRWK_WERROR)
  list(APPEND trwk_warnings -Werror)
endif()
set(trwk_product_warnings ${trwk_warnings} -Wshadow -Wconversion)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND trwk_product_warnings -Wsign-conversion)
endif()

# trwk_product_target(TARGET): a library or program of the product whose sources are in the
# current source folder, seen by its users as that folder's path from the root (for example
# "ui/editor/editor_window.h"). The targets are recorded in the order the tree adds them, which
# is the order of the layers (tests/layers checks it).
function(trwk_product_target target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY TRWK_PRODUCT_TARGETS ${target})
  set_property(TARGET ${target} PROPERTY TRWK_FOLDER ${folder})
  set(stage ${trwk_include_root}/${target})
  file(REMOVE_RECURSE ${stage})
  file(MAKE_DIRECTORY ${stage}/${folder})
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.h$" AND NOT IS_ABSOLUTE "${source}")
      get_filename_component(subfolder ${stage}/${folder}/${source} DIRECTORY)
      file(MAKE_DIRECTORY ${subfolder})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${stage}/${folder}/${source}
           SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${stage})
  else()
    target_include_directories(${target} PUBLIC ${stage})
  endif()
  target_compile_options(${target} PRIVATE ${trwk_product_warnings})
endfunction()

# trwk_folder_headers(NAME FOLDER): an interface library NAME that shows the whole source
# folder FOLDER (a top-level one) as FOLDER/, for the targets that are not part of the
# product: the tests see "tests/support/...", the fuzz targets "fuzz/...".
function(trwk_folder_headers name folder)
  set(stage ${trwk_include_root}/${name})
  file(REMOVE_RECURSE ${stage})
  file(MAKE_DIRECTORY ${stage})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${stage}/${folder} SYMBOLIC)
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${stage})
endfunction()

# trwk_support_target(TARGET): a test, benchmark or fuzz target.
function(trwk_support_target target)
  target_compile_options(${target} PRIVATE ${trwk_warnings})
endfunction()
