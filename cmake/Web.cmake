# The browser build: libraries from the prefix web/deps.sh fills, the synthesised sounds
# made by a host build of the synthesiser, and the page the game links into.
set(REDOUBT_WEB_DEPS "$ENV{HOME}/.cache/redoubt-web/prefix"
  CACHE PATH "Prefix of the libraries web/deps.sh built for WebAssembly")
if(NOT EXISTS ${REDOUBT_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "no WebAssembly libraries in ${REDOUBT_WEB_DEPS}: run web/deps.sh first")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${REDOUBT_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${REDOUBT_WEB_DEPS})

# The same target names the desktop build gets from pkg-config and CMake's modules.
function(redoubt_web_import name)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${ARG_LIBS})
    list(APPEND libs ${REDOUBT_WEB_DEPS}/lib/lib${l}.a)
  endforeach()
  set(includes ${REDOUBT_WEB_DEPS}/include)
  foreach(i ${ARG_INCLUDES})
    list(APPEND includes ${REDOUBT_WEB_DEPS}/include/${i})
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libs};${ARG_LINK}")
endfunction()
redoubt_web_import(PkgConfig::SDL2 LIBS SDL2 INCLUDES SDL2)
redoubt_web_import(PkgConfig::SDL2_IMAGE LIBS SDL2_image INCLUDES SDL2)
redoubt_web_import(PkgConfig::SDL2_TTF LIBS SDL2_ttf freetype INCLUDES SDL2 freetype2)
redoubt_web_import(PkgConfig::SDL2_MIXER LIBS SDL2_mixer INCLUDES SDL2)
redoubt_web_import(OpenSSL::Crypto LIBS crypto)
# HTTP goes through the browser's fetch.
redoubt_web_import(CURL::libcurl LINK -sFETCH=1)

# C++ exceptions are off by default in emscripten; the JSON reader reports errors by them.
add_compile_options(-fexceptions)
# libc++ 13 has the coroutines under their pre-standard name (engine/StdCompat.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# The synthesiser runs on the build machine: it renders several minutes of audio on
# threads, which the WebAssembly build has none of.
file(GLOB redoubt_synth_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/soundsynth/*.cpp)
set(REDOUBT_HOST_SYNTH ${CMAKE_BINARY_DIR}/host/redoubt-soundsynth)
add_custom_command(
  OUTPUT ${REDOUBT_HOST_SYNTH}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND c++ -std=c++20 -O2 -pthread -I${PROJECT_SOURCE_DIR} ${redoubt_synth_sources}
    -o ${REDOUBT_HOST_SYNTH}
  DEPENDS ${redoubt_synth_sources}
  COMMENT "Building the sound synthesiser for the build machine"
  VERBATIM)
# The page's copy of the music is mono at half the rate: the full-rate stereo music alone
# would be three times the rest of the download.
set(REDOUBT_SOUND_DIR ${CMAKE_BINARY_DIR}/generated/sounds)
add_custom_command(
  OUTPUT ${REDOUBT_SOUND_DIR}/sounds.json
  COMMAND ${REDOUBT_HOST_SYNTH} ${CMAKE_BINARY_DIR}/generated/sounds-full
  COMMAND python3 ${PROJECT_SOURCE_DIR}/web/web_sounds.py
    ${CMAKE_BINARY_DIR}/generated/sounds-full ${REDOUBT_SOUND_DIR}
  DEPENDS ${REDOUBT_HOST_SYNTH} ${PROJECT_SOURCE_DIR}/web/web_sounds.py
  COMMENT "Synthesising sounds and music into ${REDOUBT_SOUND_DIR}"
  VERBATIM)
add_custom_target(sounds ALL DEPENDS ${REDOUBT_SOUND_DIR}/sounds.json)

# redoubt_web_page(TARGET): links TARGET as the page: index.html beside the wasm, the
# content, the sounds and the automation scripts packed into its data file.
function(redoubt_web_page target)
  set(shell ${PROJECT_SOURCE_DIR}/web/index.html)
  set(pre ${PROJECT_SOURCE_DIR}/engine/platform/web/DataFolder.js)
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  file(GLOB scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/app/scripts/*.jsonl)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX .html
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/page
    LINK_DEPENDS "${shell};${pre};${content};${scripts};${REDOUBT_SOUND_DIR}/sounds.json")
  add_dependencies(${target} sounds)
  # SDL's audio needs these from emscripten's library; a file keeps the "$" from the shell.
  set(funcs ${CMAKE_BINARY_DIR}/page-library-funcs.json)
  set(font_dir /usr/share/fonts/truetype/dejavu)
  file(WRITE ${funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  target_link_options(${target} PRIVATE
    --shell-file ${shell} --pre-js ${pre} -sMINIFY_HTML=0 -lidbfs.js
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/tests/app/scripts@/scripts"
    "SHELL:--preload-file ${REDOUBT_SOUND_DIR}@${REDOUBT_SOUND_DIR}"
    "SHELL:--exclude-file *.md --exclude-file *.sh"
    # The renderer's fonts, where the desktop finds them (Debian's fonts-dejavu-core).
    "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf"
    -sINITIAL_MEMORY=134217728
    "-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"callMain\",\"UTF8ToString\"]"
    "-sEXPORTED_FUNCTIONS=[\"_main\",\"_redoubt_page_state\"]"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${funcs})
endfunction()

# Programs run under node at build and test time see the real file system and load their
# wasm at once. Their link skips the whole-program wasm optimiser (-O1 at link, the code
# itself compiled as the game's): it took half a minute a program, they run in seconds.
function(redoubt_node_program target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
    -O1)
endfunction()
