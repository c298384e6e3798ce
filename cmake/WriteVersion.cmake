# Run at build time (cmake -P): writes the version source from the project version and what git
# says about the checkout, touching the file only when the text changes so a build without a new
# commit relinks nothing.
# In: VERSION, SOURCE_DIR, OUTPUT.
set(describe "")
find_program(GIT_EXECUTABLE git)
if(GIT_EXECUTABLE)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty
                  OUTPUT_VARIABLE describe OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(describe "")
  endif()
endif()
set(text "${VERSION}")
if(describe)
  set(text "${VERSION} (${describe})")
endif()
string(REPLACE "\"" "\\\"" text "${text}")
set(source "// Written by cmake/WriteVersion.cmake at build time.\n#include \"app/version.h\"\n\nnamespace ks {\n\nconst char* kickstandVersion() { return \"${text}\"; }\n\n}  // namespace ks\n")
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL source)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${source}")
