# The browser platform, in place of the SDL ones: a drawing surface without SDL (images decoded by
# the browser, text from a glyph atlas made at build time) and the page's keys, sound and timing.
# Like the others it knows nothing of the game.
add_library(tessarind_platform_web STATIC
  src/platform/asset_path.cpp
  src/platform/background_web.cpp
  src/platform/letterbox.cpp
  src/platform/platform_web.cpp
  src/platform/web_canvas.cpp
)
target_include_directories(tessarind_platform_web PUBLIC src)
add_dependencies(tessarind_platform_web tessarind_layer_check)

# The settings file's INI reader: Debian's libinih is native only.
add_library(tessarind_web_ini STATIC web/ini/ini_reader.cpp)
target_include_directories(tessarind_web_ini PUBLIC web/ini)
