# The placeholder sound set, synthesised at build time into content/generated/sounds/.
# The tool checks that this list equals the names it writes (effects.cpp and music.cpp).
set(KS_SOUND_NAMES
  click BuySound MoneyCollect LevelWin Celebration SelectionSound SlotMachine ShutterOpen Coin2
  DirtSound BoxBreaking ShieldThrow Ringing LetterTyping ooh peopleCheer2 Fantastic Crowdyay
  wowvoice peopleCheer whoosh crash countdownBeep countdownGo nitro engineBike engineAtv kickSound
  bikeUpgrade
  musicBG RacingMode SuperModeGP StuntModeGP FreeModeMusic ATVBackgroundMusic AdventureModeMusic
  AdventureModeCutSceneSound StoryModeCutSceneSound)
set(KS_SOUND_FILES "")
foreach(sound ${KS_SOUND_NAMES})
  list(APPEND KS_SOUND_FILES ${KS_GENERATED_DIR}/sounds/${sound}.wav)
endforeach()
add_custom_command(
  OUTPUT ${KS_SOUND_FILES}
  COMMAND soundgen ${KS_GENERATED_DIR}/sounds ${KS_SOUND_NAMES}
  DEPENDS soundgen
  COMMENT "Synthesising the placeholder sound set"
  VERBATIM)
set_property(GLOBAL APPEND PROPERTY KS_GENERATED_CONTENT ${KS_SOUND_FILES})
