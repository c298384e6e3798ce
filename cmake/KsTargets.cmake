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
endif()
if(KS_TSAN)
  target_compile_options(ks_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(ks_options INTERFACE -fsanitize=thread)
endif()
target_include_directories(ks_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(ks_options INTERFACE KS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

# ks_module(NAME DIR dir DEPS ...): an object library of every .cpp under dir.
# Components register themselves at static-initialisation time, so every executable links the
# object files of every module directly (ks_link_modules) instead of picking them from archives.
function(ks_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ks_options ${M_DEPS})
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  target_link_libraries(${name} PUBLIC ks_options ${M_DEPS})
endfunction()

function(ks_link_modules target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()
