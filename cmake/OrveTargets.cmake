# Helpers shared by every folder of the build.

# orve_add_library(<name> [ROOMS <subfolder>...] SOURCES ... LIBS ...)
# A shared library of the application; everything it declares is exported.
# Each room is a sub-folder of the calling folder whose headers are included
# by their bare names, like those of the folder itself.
function(orve_add_library name)
  cmake_parse_arguments(ARG "" "" "ROOMS;SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(room IN LISTS ARG_ROOMS)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/${room})
  endforeach()
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# orve_room_sources(<var> <subfolder>...)
# The sources and headers of the calling folder and of the given rooms.
function(orve_room_sources var)
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(room IN LISTS ARGN)
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.h)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  set(${var} ${sources} PARENT_SCOPE)
endfunction()

# orve_add_plugin(<name> SOURCES ... LIBS ...)
# A Qt plug-in, built into plugins/ beside the executable.
function(orve_add_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${ORVE_PLUGIN_DIR}
    BUILD_RPATH "$ORIGIN/..")
endfunction()

# orve_add_test(<name> SOURCES ... LIBS ... [GL] [LABELS ...])
# A Qt Test executable registered with CTest. Widget tests run on the offscreen
# platform; GL tests run under xvfb-run with Mesa's software renderer and carry the
# label gl, so `ctest -LE gl` runs everywhere.
function(orve_add_test name)
  cmake_parse_arguments(ARG "GL" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
  set(env "QT_QPA_PLATFORM=offscreen")
  set(labels ${ARG_LABELS})
  set(sanitize_env)
  if(ORVE_SANITIZE)
    list(APPEND env
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_odr_violation=0:fast_unwind_on_malloc=0"
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endif()
  if(ARG_GL)
    list(APPEND labels gl)
    find_program(XVFB_RUN xvfb-run REQUIRED)
    add_test(NAME ${name} COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${name}>)
    list(REMOVE_ITEM env "QT_QPA_PLATFORM=offscreen")
    list(APPEND env "QT_QPA_PLATFORM=xcb" "LIBGL_ALWAYS_SOFTWARE=1")
    if(ORVE_SANITIZE)
      # Mesa compiles its shaders with LLVM, which slow malloc unwinding makes take minutes;
      # and its driver is unloaded before the leak check, so its own caches would be reported
      # against unrelated libraries. Memory errors and undefined behaviour are still caught.
      list(FILTER env EXCLUDE REGEX "^ASAN_OPTIONS=")
      list(APPEND env "ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:detect_odr_violation=0:fast_unwind_on_malloc=1")
    endif()
  else()
    add_test(NAME ${name} COMMAND $<TARGET_FILE:${name}>)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${env}"
    WORKING_DIRECTORY ${ORVE_OUTPUT_DIR}
    TIMEOUT 600)
  if(labels)
    set_tests_properties(${name} PROPERTIES LABELS "${labels}")
  endif()
endfunction()

# orve_add_folder_tests(<prefix> LIBS ... [GL <name>...])
# One test program <prefix>_<name> per tst_<name>.cpp of the calling folder; the
# names listed after GL need a real GL context.
function(orve_add_folder_tests prefix)
  cmake_parse_arguments(ARG "" "" "LIBS;GL" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(source IN LISTS sources)
    get_filename_component(stem ${source} NAME_WE)
    string(REGEX REPLACE "^tst_" "" name ${stem})
    set(gl)
    if(name IN_LIST ARG_GL)
      set(gl GL)
    endif()
    orve_add_test(${prefix}_${name} SOURCES ${source} LIBS ${ARG_LIBS} ${gl})
  endforeach()
endfunction()
