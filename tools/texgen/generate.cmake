# The surface and effect textures, generated at build time into content/generated/textures/.
# The tool checks that this list equals the names it makes (engine/render/texgen/surfaces.cpp).
set(KS_TEXTURE_NAMES asphalt dirt_road kerb grass dirt sand mud clouds smoke dust spark flame rain mud_splash sign_left sign_right sign_bumps)
set(KS_TEXTURE_FILES "")
foreach(texture ${KS_TEXTURE_NAMES})
  list(APPEND KS_TEXTURE_FILES ${KS_GENERATED_DIR}/textures/${texture}.png)
endforeach()
add_custom_command(
  OUTPUT ${KS_TEXTURE_FILES}
  COMMAND texgen ${KS_GENERATED_DIR}/textures ${KS_TEXTURE_NAMES}
  DEPENDS texgen
  COMMENT "Generating the surface and effect textures"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY KS_GENERATED_CONTENT ${KS_TEXTURE_FILES})
