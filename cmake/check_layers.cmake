# Fails when a source file includes a header of a layer above its own, or SDL outside the
# platforms. Run by the build: cmake -DSOURCE_DIR=<repo>/src -P check_layers.cmake
#
cmake_minimum_required(VERSION 3.25)

# The layers, lowest first, each with what it may include: itself and the layers below it, but
# the platforms, which know nothing of the game, include only themselves.
set(layers board solver platform game screens app)
set(allowed_board board)
set(allowed_solver board solver)
set(allowed_platform platform)
set(allowed_game board solver platform game)
set(allowed_screens board solver platform game screens)
set(allowed_app board solver platform game screens app)

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp
     ${SOURCE_DIR}/*.inc)
set(faults 0)
foreach(file IN LISTS files)
  string(REGEX MATCH "^[^/]+" layer "${file}")
  if(NOT layer IN_LIST layers)
    message(SEND_ERROR "src/${file}: src/${layer} is not a layer (${layers})")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
      set(target ${CMAKE_MATCH_1})
      if(target IN_LIST layers AND NOT target IN_LIST allowed_${layer})
        message(SEND_ERROR "src/${file}: the ${layer} layer must not include ${target}/: ${line}")
        math(EXPR faults "${faults} + 1")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<SDL" AND NOT layer STREQUAL "platform")
      message(SEND_ERROR "src/${file}: only the platforms include SDL: ${line}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) across the layers")
endif()
