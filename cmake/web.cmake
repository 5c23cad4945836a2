# The page: a folder of static files (site/ in the build folder) that any static server can host:
# index.html and page.js, tessarind.js and tessarind.wasm, the game's Images, Sounds and Data, the
# glyph atlas, and files.json, the list of what the page loads before the game starts.
set(TESSARIND_SITE ${CMAKE_BINARY_DIR}/site)

add_executable(tessarind_web src/app/web_main.cpp)
set_target_properties(tessarind_web PROPERTIES OUTPUT_NAME tessarind SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${TESSARIND_SITE})
target_link_libraries(tessarind_web PRIVATE
  tessarind_app tessarind_screens tessarind_game tessarind_solver tessarind_board
  tessarind_platform_web)
# Exceptions only where the game catches them (a bad option, a hint search out of memory): a call
# that may throw through a catching frame goes through JavaScript, and ASYNCIFY cannot sleep
# across such a frame, so the game's loops must stay without them.
set_source_files_properties(src/app/game_options.cpp src/game/hint_work.cpp
                            src/game/verdict_work.cpp src/game/generated_work.cpp
                            PROPERTIES COMPILE_OPTIONS -fexceptions)
# Each program fetches its WebAssembly gzipped (src/platform/wasm_gzip.js; the files are packed
# below).
set(TESSARIND_WASM_GZIP_JS ${PROJECT_SOURCE_DIR}/src/platform/wasm_gzip.js)
# The background work, each kind a program of its own that the page runs in a Web Worker
# (src/platform/background_web.cpp), with no ASYNCIFY and nothing of the game but its work: the
# hint's search; the stage editor's verdict, apart so that an edit that drops a verdict never ends
# a hint's search; and the generator, making the daily and endless stages.
set(TESSARIND_WORKERS hint_worker verdict_worker generator_worker)
foreach(worker IN LISTS TESSARIND_WORKERS)
  add_executable(tessarind_${worker} src/app/${worker}_main.cpp)
  set_target_properties(tessarind_${worker} PROPERTIES OUTPUT_NAME ${worker} SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${TESSARIND_SITE})
  target_link_libraries(tessarind_${worker} PRIVATE tessarind_game)
  target_link_options(tessarind_${worker} PRIVATE
    -fexceptions -sBUILD_AS_WORKER=1 -sENVIRONMENT=worker "SHELL:--pre-js ${TESSARIND_WASM_GZIP_JS}"
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    "-sEXPORTED_FUNCTIONS=['_malloc','_free','_TessarindBackgroundWork']")
  set_source_files_properties(src/app/${worker}_main.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
  set_property(TARGET tessarind_${worker} APPEND PROPERTY LINK_DEPENDS ${TESSARIND_WASM_GZIP_JS})
endforeach()
list(TRANSFORM TESSARIND_WORKERS PREPEND tessarind_ OUTPUT_VARIABLE TESSARIND_WORKER_TARGETS)

# The keys' and the controllers' parts before platform_web.js, which reads them through them.
set(TESSARIND_WEB_JS ${TESSARIND_WASM_GZIP_JS} ${PROJECT_SOURCE_DIR}/src/platform/platform_web_keys.js
    ${PROJECT_SOURCE_DIR}/src/platform/platform_web_gamepad.js
    ${PROJECT_SOURCE_DIR}/src/platform/platform_web.js)
set(pre_js)
foreach(js IN LISTS TESSARIND_WEB_JS)
  list(APPEND pre_js "SHELL:--pre-js ${js}")  # SHELL: keeps each --pre-js, which CMake would merge
endforeach()
target_link_options(tessarind_web PRIVATE
  -fexceptions
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sENVIRONMENT=web
  ${pre_js})
set_property(TARGET tessarind_web APPEND PROPERTY LINK_DEPENDS ${TESSARIND_WEB_JS})

# The glyphs, drawn at build time by the desktop's own text rendering (SDL2_ttf with the installed
# IPAGothic) with a native tool: the page never carries the font itself.
include(ExternalProject)
ExternalProject_Add(glyph_tool
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/glyphs
  BINARY_DIR ${CMAKE_BINARY_DIR}/glyph_tool
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE= -DCMAKE_CXX_COMPILER=c++
             -DCMAKE_C_COMPILER=cc
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
file(GLOB TESSARIND_TEXT_SOURCES ${PROJECT_SOURCE_DIR}/src/screens/*.cpp
     ${PROJECT_SOURCE_DIR}/src/platform/platform_web.cpp ${PROJECT_SOURCE_DIR}/packs/*.txt
     ${PROJECT_SOURCE_DIR}/src/generator/rating.cpp)
add_custom_command(
  OUTPUT ${TESSARIND_SITE}/web/glyphs.png ${TESSARIND_SITE}/web/glyphs.txt
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TESSARIND_SITE}/web
  COMMAND ${CMAKE_BINARY_DIR}/glyph_tool/write_glyph_atlas ${TESSARIND_SITE}/web/glyphs.png
          ${TESSARIND_SITE}/web/glyphs.txt --check ${TESSARIND_TEXT_SOURCES}
  DEPENDS glyph_tool ${TESSARIND_TEXT_SOURCES}
  COMMENT "Drawing the game's glyphs into the page's atlas")

# The game's files as they are: the images and sounds already fit the page's budget (about 2.5 MB),
# so they are copied unchanged; the shipped packs go with the data, as installed.
file(GLOB TESSARIND_WEB_IMAGES RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/Images/*)
file(GLOB TESSARIND_WEB_SOUNDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/Sounds/*)
file(GLOB TESSARIND_WEB_DATA RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/Data/*)
file(GLOB TESSARIND_WEB_PACKS RELATIVE ${PROJECT_SOURCE_DIR}/packs ${PROJECT_SOURCE_DIR}/packs/*.txt)
set(site_files)
foreach(file IN LISTS TESSARIND_WEB_IMAGES TESSARIND_WEB_SOUNDS TESSARIND_WEB_DATA)
  list(APPEND site_files ${file})
endforeach()
foreach(file IN LISTS TESSARIND_WEB_PACKS)
  list(APPEND site_files Data/packs/${file})
endforeach()
set(copied)
foreach(file IN LISTS site_files)
  string(REGEX REPLACE "^Data/packs/" "packs/" from ${file})
  add_custom_command(OUTPUT ${TESSARIND_SITE}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${from} ${TESSARIND_SITE}/${file}
    DEPENDS ${PROJECT_SOURCE_DIR}/${from})
  list(APPEND copied ${TESSARIND_SITE}/${file})
endforeach()
foreach(page IN ITEMS index.html page.css page.js touch_buttons.js offline.js
                     manifest.webmanifest)
  add_custom_command(OUTPUT ${TESSARIND_SITE}/${page}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${page} ${TESSARIND_SITE}/${page}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${page})
  list(APPEND copied ${TESSARIND_SITE}/${page})
endforeach()

# files.json: what the page fetches before the game starts, by kind.
function(tessarind_json_list out)
  set(items)
  foreach(item IN LISTS ARGN)
    list(APPEND items "\"${item}\"")
  endforeach()
  list(JOIN items ", " joined)
  set(${out} "[${joined}]" PARENT_SCOPE)
endfunction()
set(data_files ${TESSARIND_WEB_DATA})
foreach(file IN LISTS TESSARIND_WEB_PACKS)
  list(APPEND data_files Data/packs/${file})
endforeach()
tessarind_json_list(images_json ${TESSARIND_WEB_IMAGES} web/glyphs.png)
tessarind_json_list(sounds_json ${TESSARIND_WEB_SOUNDS})
tessarind_json_list(data_json ${data_files})
file(WRITE ${CMAKE_BINARY_DIR}/files.json.new
     "{\"images\": ${images_json},\n \"sounds\": ${sounds_json},\n \"data\": ${data_json}}\n")
configure_file(${CMAKE_BINARY_DIR}/files.json.new ${TESSARIND_SITE}/files.json COPYONLY)

# The icons the web app manifest names, from the program's own icon by the desktop's tool, built
# for the machine that builds (tools/icon).
ExternalProject_Add(icon_tool
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/icon
  BINARY_DIR ${CMAKE_BINARY_DIR}/icon_tool
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE= -DCMAKE_CXX_COMPILER=c++
             -DCMAKE_C_COMPILER=cc
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON)
set(TESSARIND_WEB_ICONS ${TESSARIND_SITE}/web/icon-192.png ${TESSARIND_SITE}/web/icon-512.png)
add_custom_command(
  OUTPUT ${TESSARIND_WEB_ICONS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons ${TESSARIND_SITE}/web
  COMMAND ${CMAKE_BINARY_DIR}/icon_tool/write_icons ${CMAKE_BINARY_DIR}/icons 192 512
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/icons/192.png ${TESSARIND_SITE}/web/icon-192.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/icons/512.png ${TESSARIND_SITE}/web/icon-512.png
  DEPENDS icon_tool ${PROJECT_SOURCE_DIR}/src/platform/window_icon.inc
  COMMENT "Writing the page's icons")

# Each program's WebAssembly gzipped beside it, which the page fetches (wasm_gzip.js): a third of
# the bytes over the network. -n leaves out the name and time, so the same build packs the same.
find_program(GZIP gzip REQUIRED)
set(TESSARIND_WASM_GZ)
foreach(program IN ITEMS tessarind ${TESSARIND_WORKERS})
  if(program STREQUAL "tessarind")
    set(target tessarind_web)
  else()
    set(target tessarind_${program})
  endif()
  add_custom_command(
    OUTPUT ${TESSARIND_SITE}/${program}.wasm.gz
    COMMAND ${GZIP} -9 -n -k -f ${TESSARIND_SITE}/${program}.wasm
    DEPENDS ${target}
    COMMENT "Packing ${program}.wasm")
  list(APPEND TESSARIND_WASM_GZ ${TESSARIND_SITE}/${program}.wasm.gz)
endforeach()

# The service worker, written last: it lists every file of the site with its hash
# (cmake/web_offline.cmake), the page's own, the game's and the workers' programs.
add_custom_command(
  OUTPUT ${TESSARIND_SITE}/service_worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${TESSARIND_SITE} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service_worker.js
          -DOUT=${TESSARIND_SITE}/service_worker.js -P ${PROJECT_SOURCE_DIR}/cmake/web_offline.cmake
  DEPENDS ${copied} ${TESSARIND_WEB_ICONS} ${TESSARIND_WASM_GZ} ${TESSARIND_SITE}/web/glyphs.png
          ${TESSARIND_SITE}/web/glyphs.txt ${TESSARIND_SITE}/files.json
          tessarind_web ${TESSARIND_WORKER_TARGETS}
          ${PROJECT_SOURCE_DIR}/web/service_worker.js ${PROJECT_SOURCE_DIR}/cmake/web_offline.cmake
  COMMENT "Writing the service worker that keeps the site offline")

add_custom_target(tessarind_site ALL
  DEPENDS ${copied} ${TESSARIND_SITE}/web/glyphs.png ${TESSARIND_SITE}/web/glyphs.txt
          ${TESSARIND_WEB_ICONS} ${TESSARIND_WASM_GZ} ${TESSARIND_SITE}/service_worker.js)
add_dependencies(tessarind_site tessarind_web ${TESSARIND_WORKER_TARGETS})

# The stage generator for node, for the test that its stages are the native program's.
include(${PROJECT_SOURCE_DIR}/cmake/web_generator.cmake)
