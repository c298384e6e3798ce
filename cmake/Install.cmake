# What `cmake --install` puts under the prefix. The executable looks for its content at
# ../share/kickstand beside its own bin/ folder (engine/core/content.cpp), so these two places
# go together and are not taken from GNUInstallDirs, which a distribution could point elsewhere.
install(TARGETS kickstand RUNTIME DESTINATION bin)
# The content folder holds the generated assets too (content/generated/), which the build has
# written by the time anything is installed.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION share/kickstand)
install(FILES ${PROJECT_SOURCE_DIR}/app/kickstand.desktop DESTINATION share/applications)

# The desktop icon is drawn at build time; nothing binary lives in the tree.
set(KS_ICON ${PROJECT_BINARY_DIR}/icons/kickstand.png)
add_custom_command(
  OUTPUT ${KS_ICON}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/icon/make_icon.py --out ${KS_ICON} --size 256
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/icon/make_icon.py
  COMMENT "Drawing the desktop icon"
  VERBATIM)
add_custom_target(ks_icon ALL DEPENDS ${KS_ICON})
install(FILES ${KS_ICON} DESTINATION share/icons/hicolor/256x256/apps)
