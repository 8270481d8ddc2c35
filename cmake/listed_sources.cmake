# Every C++ file git tracks must belong to a target: since the CMakeLists.txt files list their
# sources one by one, a file left out of its list would otherwise be silently not built (a
# test file not run). At the end of the configuration, trwk_add_listed_sources_test() writes
# the sources of all targets into the build tree and adds a test that compares them with
# `git ls-files`. The headers of tests/, bench/ and fuzz/ are not listed (those folders are
# seen whole), nor are the folders this configuration leaves out.

function(trwk_collect_sources folder out)
  set(found)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(sources ${target} SOURCES)
    get_target_property(target_folder ${target} SOURCE_DIR)
    if(NOT sources)
      continue()
    endif()
    foreach(source IN LISTS sources)
      if(source MATCHES "^\\$<")
        continue()
      endif()
      if(NOT IS_ABSOLUTE "${source}")
        set(source ${target_folder}/${source})
      endif()
      file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
      list(APPEND found ${source})
    endforeach()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    trwk_collect_sources(${subfolder} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(trwk_add_listed_sources_test)
  trwk_collect_sources(${PROJECT_SOURCE_DIR} sources)
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)
  set(left_out "^(tests|bench|fuzz)/.*\\.h$")
  if(NOT TRWK_BUILD_UI)
    string(APPEND left_out "|^(ui|apps|tests/ui|bench/ui)/")
  endif()
  if(NOT TRWK_BUILD_BENCH)
    string(APPEND left_out "|^bench/")
  endif()
  if(NOT TRWK_FUZZ)
    string(APPEND left_out "|^fuzz/")
  endif()
  set(listed ${CMAKE_BINARY_DIR}/listed_sources.txt)
  list(JOIN sources "\n" text)
  file(WRITE ${listed} "${text}\n")
  add_test(NAME sources_are_listed
           COMMAND ${CMAKE_COMMAND} -DLISTED=${listed} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   "-DLEFT_OUT=${left_out}" -P ${PROJECT_SOURCE_DIR}/cmake/check_listed_sources.cmake)
  set_tests_properties(sources_are_listed PROPERTIES
                       SKIP_REGULAR_EXPRESSION "not a git checkout")
endfunction()
