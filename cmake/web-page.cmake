# area.html: one page that runs the WebAssembly program in a browser, with
# the program inside it (scripts/web-page.sh). binaryen's Asyncify lets the
# program wait in fd_read for a typed line while the page goes on; the page
# itself, packaging/web/area.html.in, gives the program the seven WASI
# functions it imports.
find_program(AREA_WASM_OPT wasm-opt)
if(NOT AREA_WASM_OPT)
  message(FATAL_ERROR "wasm-opt was not found: install Debian's binaryen (sh scripts/install-packages.sh test)")
endif()
set(area_async_wasm ${PROJECT_BINARY_DIR}/area.async.wasm)
set(area_html ${PROJECT_BINARY_DIR}/area.html)
add_custom_command(OUTPUT ${area_async_wasm}
  COMMAND ${AREA_WASM_OPT} -O2 --asyncify --pass-arg=asyncify-imports@wasi_snapshot_preview1.fd_read
          $<TARGET_FILE:area> -o ${area_async_wasm}
  DEPENDS area VERBATIM)
add_custom_command(OUTPUT ${area_html}
  COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/web-page.sh ${PROJECT_SOURCE_DIR}/packaging/web/area.html.in
          ${area_async_wasm} ${PROJECT_BINARY_DIR}/NOTICES ${PROJECT_VERSION} ${area_html}
  DEPENDS ${area_async_wasm} area ${PROJECT_SOURCE_DIR}/scripts/web-page.sh
          ${PROJECT_SOURCE_DIR}/packaging/web/area.html.in VERBATIM)
add_custom_target(area_html ALL DEPENDS ${area_html})
