# The interface art, rasterised at build time from SVG text into content/generated/ui/. The menus
# and the HUD name these pictures as generated/ui/<name>.png.
target_link_libraries(uigen PRIVATE PkgConfig::RSVG)
set(KS_UI_ART_NAMES coin star star_empty lock video arrow_left arrow_right arrow_up arrow_down gas brake nitro
  camera pause play home settings back close sound_on sound_off music_on music_off bike quad trophy gift shop
  logo panel button flag_red flag_blue flag_green flag_black)
set(KS_UI_ART_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/svg)
set(KS_UI_ART_FILES "")
set(KS_UI_ART_SOURCES "")
foreach(art ${KS_UI_ART_NAMES})
  list(APPEND KS_UI_ART_FILES ${KS_GENERATED_DIR}/ui/${art}.png)
  list(APPEND KS_UI_ART_SOURCES ${KS_UI_ART_SOURCE_DIR}/${art}.svg)
endforeach()
add_custom_command(
  OUTPUT ${KS_UI_ART_FILES}
  COMMAND uigen ${KS_UI_ART_SOURCE_DIR} ${KS_GENERATED_DIR}/ui ${KS_UI_ART_NAMES}
  DEPENDS uigen ${KS_UI_ART_SOURCES}
  COMMENT "Rasterising the interface art"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY KS_GENERATED_CONTENT ${KS_UI_ART_FILES})
