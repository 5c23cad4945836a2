# Writes the page's service worker from web/service_worker.js: every file of the site with its
# SHA-256, and the build's version, a hash of them all, so that a new build's worker differs from
# the old one exactly when a file does. Run by the web build once the site is complete:
#   cmake -DSITE=DIR -DTEMPLATE=FILE -DOUT=FILE -P web_offline.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service_worker.js)
# A program's WebAssembly is fetched gzipped where the browser can unpack it, as every browser
# with service workers but the oldest can: the worker keeps the packed file alone.
foreach(file IN LISTS files)
  if(file MATCHES "\\.wasm$" AND EXISTS ${SITE}/${file}.gz)
    list(REMOVE_ITEM files ${file})
  endif()
endforeach()
list(SORT files)
set(entries)
set(listing "")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} hash)
  list(APPEND entries "  [\"${file}\", \"${hash}\"]")
  string(APPEND listing "${file} ${hash}\n")
  # The site's address itself serves its index.html.
  if(file STREQUAL "index.html")
    list(APPEND entries "  [\"./\", \"${hash}\"]")
  endif()
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING ${version} 0 16 TESSARIND_VERSION)
list(JOIN entries ",\n" joined)
set(TESSARIND_FILES "[\n${joined},\n]")
configure_file(${TEMPLATE} ${OUT}.new @ONLY)
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
