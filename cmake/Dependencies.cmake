# Every library here comes from a Debian package that scripts/setup.sh installs.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
# The content generators and the checks of the tree are Python.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(Bullet REQUIRED)
find_package(SDL2 REQUIRED)
find_package(CURL REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# Desktop notifications are optional: without libnotify the game skips its reminders.
pkg_check_modules(LIBNOTIFY QUIET libnotify)
if(NOT LIBNOTIFY_FOUND)
  message(STATUS "libnotify not found: building without desktop notifications")
endif()
# The interface art is rasterised from SVG at build time (tools/uigen).
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)

find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(ks_recast INTERFACE)
target_include_directories(ks_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(ks_recast INTERFACE ${RECAST_LIBRARY} ${DETOUR_LIBRARY} ${DETOUR_CROWD_LIBRARY})

add_library(ks_bullet INTERFACE)
target_include_directories(ks_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(ks_bullet INTERFACE ${BULLET_LIBRARIES})
target_compile_definitions(ks_bullet INTERFACE ${BULLET_DEFINITIONS})

find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)
add_library(ks_stb INTERFACE)
target_include_directories(ks_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

find_package(GTest)
find_package(benchmark)
