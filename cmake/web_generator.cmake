# tessarind-generate for node (build/web/node/tessarind-generate.js), from the very libraries the
# page links, so that tests/web/generator_test.py can hold its stages against the native program's:
# the generator promises the same stage for the same seed in the browser as on the desktop. It is
# neither part of the site nor installed. NODERAWFS gives it the files of the machine it runs on,
# so --out and --calibrate work as natively; the pack goes to stdout as natively.
set(TESSARIND_NODE_DIR ${CMAKE_BINARY_DIR}/node)
add_executable(tessarind_generate_node ${PROJECT_SOURCE_DIR}/tools/generate/main.cpp
               ${PROJECT_SOURCE_DIR}/tools/generate/command_line.cpp
               ${PROJECT_SOURCE_DIR}/tools/generate/calibrate.cpp)
set_target_properties(tessarind_generate_node PROPERTIES OUTPUT_NAME tessarind-generate
                      SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${TESSARIND_NODE_DIR})
target_link_libraries(tessarind_generate_node PRIVATE tessarind_generator)
# EXIT_RUNTIME: main's return is node's exit status, with stdout and stderr flushed first.
# WASM_ASYNC_COMPILATION=0: the WebAssembly is read from disk and compiled at once; otherwise this
# Emscripten (3.1.6) hands its path to the fetch that node 18 and later have, which takes only URLs.
target_link_options(tessarind_generate_node PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)
