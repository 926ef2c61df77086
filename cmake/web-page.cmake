# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# area.html: one page that runs the WebAssembly program in a browser, with
# the program inside it (scripts/web-page.sh); and from the same template
# the web app, area-VERSION-web.zip (scripts/web-app.sh): that page with a
# manifest, icons and a service worker, to put on a web host. binaryen's
# Asyncify lets the program wait in fd_read for a typed line while the page
# goes on; the page's WASI host, web/wasi-host.mjs, gives the program the
# seven WASI functions it imports.
find_program(AREA_WASM_OPT wasm-opt)
if(NOT AREA_WASM_OPT)
  message(FATAL_ERROR "wasm-opt was not found: install Debian's binaryen (sh scripts/install-packages.sh test)")
endif()
set(area_async_wasm ${PROJECT_BINARY_DIR}/area.async.wasm)
set(area_html ${PROJECT_BINARY_DIR}/area.html)
# Optimized for size, as the program is (cmake/wasm32-wasi.cmake): it is
# most of what the page weighs.
add_custom_command(OUTPUT ${area_async_wasm}
  COMMAND ${AREA_WASM_OPT} -Oz --asyncify --pass-arg=asyncify-imports@wasi_snapshot_preview1.fd_read
          --strip-debug --strip-producers $<TARGET_FILE:area> -o ${area_async_wasm}
  DEPENDS area VERBATIM)
# The page's template and its parts, and the web app's files.
file(GLOB area_web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
file(GLOB area_script_libraries CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scripts/lib/*.sh)
add_custom_command(OUTPUT ${area_html}
  COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/web-page.sh ${PROJECT_SOURCE_DIR}/web/area.html.in
          ${area_async_wasm} ${PROJECT_BINARY_DIR}/NOTICES ${PROJECT_VERSION} ${area_html}
  DEPENDS ${area_async_wasm} area ${PROJECT_SOURCE_DIR}/scripts/web-page.sh ${area_web_sources} VERBATIM)
find_program(AREA_RSVG_CONVERT rsvg-convert)
if(NOT AREA_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert, which draws the web app's icons, was not found: install Debian's librsvg2-bin "
                      "(sh scripts/install-packages.sh test)")
endif()
area_release_file(web-app area_web_zip)
set(area_web_zip ${PROJECT_BINARY_DIR}/${area_web_zip})
add_custom_command(OUTPUT ${area_web_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${area_web_zip} # the build's previous one: the script overwrites nothing
  COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/web-app.sh ${PROJECT_SOURCE_DIR} ${area_async_wasm}
          ${PROJECT_BINARY_DIR}/NOTICES ${PROJECT_VERSION} ${area_web_zip}
  DEPENDS ${area_async_wasm} area ${area_web_sources} ${PROJECT_SOURCE_DIR}/scripts/web-app.sh
          ${PROJECT_SOURCE_DIR}/scripts/web-page.sh ${area_script_libraries} VERBATIM)
add_custom_target(area_html ALL DEPENDS ${area_html} ${area_web_zip})
