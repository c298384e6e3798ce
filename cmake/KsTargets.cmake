# Shared compile settings and the small helpers that keep module CMake files to a few lines.
add_library(ks_options INTERFACE)
target_compile_options(ks_options INTERFACE -Wall -Wextra -Wno-unused-parameter)
if(KS_WERROR)
  target_compile_options(ks_options INTERFACE -Werror)
endif()
if(KS_SANITIZE)
  target_compile_options(ks_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(ks_options INTERFACE -fsanitize=address,undefined)
  # -O1 is what the sanitizers' own guides suggest: reports stay exact, and it compiles in about
  # two thirds of -O2's time. Line tables alone are enough for the reports' stack traces.
  target_compile_options(ks_options INTERFACE -O1 -g1)
endif()
if(KS_FUZZ)
  # Every module is instrumented for libFuzzer's coverage feedback and checked by ASan and UBSan;
  # only the harness executables link libFuzzer's driver (ks_fuzz_driver).
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KS_FUZZ=ON needs clang (-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)")
  endif()
  target_compile_options(ks_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1 -g1)
  target_link_options(ks_options INTERFACE -fsanitize=address,undefined)
endif()
if(KS_TSAN)
  target_compile_options(ks_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(ks_options INTERFACE -fsanitize=thread)
endif()
target_include_directories(ks_options INTERFACE ${PROJECT_SOURCE_DIR})

# Every executable links the objects of the whole game; the default linker spends seconds on each,
# lld a fraction of that. Gold is the fallback where lld is missing.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld KS_HAVE_LLD)
if(KS_HAVE_LLD)
  target_link_options(ks_options INTERFACE -fuse-ld=lld)
else()
  check_linker_flag(CXX -fuse-ld=gold KS_HAVE_GOLD)
  if(KS_HAVE_GOLD)
    target_link_options(ks_options INTERFACE -fuse-ld=gold)
  endif()
endif()

# Jumbo builds: the .cpp files of one folder compile as one translation unit (per target), which
# parses the shared headers once instead of once per file.
# The rule for new files: within one folder, file-local names (anonymous-namespace and static
# helpers, file-scope using-declarations, macros) must not clash, because the folder's files meet
# in one unit. Give such a helper a name that says what it does rather than a generic one, or put
# it in a namespace named after its file. Files in different folders never share a unit, so a new
# folder cannot clash with an old one. A file that cannot share (one that expands a third-party
# implementation, for instance) sets SKIP_UNITY_BUILD_INCLUSION. -DKS_UNITY=OFF compiles every file
# on its own, the way to find out which file a clash comes from.
option(KS_UNITY "Compile each folder's sources as one translation unit" ON)
function(ks_unity_by_folder target)
  if(NOT KS_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC's subobject-linkage warning stays quiet for types of the main file only; in a merged unit
  # every .cpp counts as an included header, so a class holding an anonymous-namespace type (or a
  # coroutine frame holding a lambda) would be flagged although it lives in one unit. KS_UNITY=OFF
  # builds keep the warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  foreach(source ${sources})
    if(source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${target_dir})
    get_filename_component(folder ${path} DIRECTORY)
    file(RELATIVE_PATH group ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${group}" group)
    set_property(SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${group})
  endforeach()
endfunction()

# ks_module(NAME DIR dir [PER_FILE] DEPS ...): an object library of every .cpp under dir; PER_FILE
# keeps it out of the jumbo build (each file its own unit).
# Components register themselves at static-initialisation time, so every executable links the
# object files of every module directly (ks_link_modules) instead of picking them from archives.
function(ks_module name)
  cmake_parse_arguments(M "PER_FILE" "DIR" "DEPS" ${ARGN})
  set_property(GLOBAL PROPERTY KS_DEPS_${name} "${M_DEPS}")
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${M_DIR})
  set_property(GLOBAL PROPERTY KS_DIR_${name} "${folder}")
  set_property(GLOBAL APPEND PROPERTY KS_MODULES ${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ks_options ${M_DEPS})
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PUBLIC ks_options ${M_DEPS})
  if(NOT M_PER_FILE)
    ks_unity_by_folder(${name})
  endif()
endfunction()

function(ks_link_modules target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# ks_module_closure(OUT ks_x ...): the modules given and every ks_ module they depend on.
function(ks_module_closure out)
  set(result "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo m)
    if(m IN_LIST result)
      continue()
    endif()
    list(APPEND result ${m})
    get_property(deps GLOBAL PROPERTY KS_DEPS_${m})
    foreach(d ${deps})
      get_property(known GLOBAL PROPERTY KS_DEPS_${d} SET)
      if(known)
        list(APPEND todo ${d})
      endif()
    endforeach()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# ks_write_module_map(FILE): one line per module, "name folder dep dep ...", listing only the ks_
# modules it declares; the include check (tools/layering) reads it.
function(ks_write_module_map file)
  get_property(modules GLOBAL PROPERTY KS_MODULES)
  set(text "")
  foreach(m ${modules})
    get_property(folder GLOBAL PROPERTY KS_DIR_${m})
    get_property(deps GLOBAL PROPERTY KS_DEPS_${m})
    set(line "${m} ${folder}")
    foreach(d ${deps})
      if(d IN_LIST modules)
        string(APPEND line " ${d}")
      endif()
    endforeach()
    string(APPEND text "${line}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
