# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# Wine, which runs the Windows programs: the windows preset's tests (the
# toolchain file makes it the emulator) and the release's check of its zip.
# area_wine_command: the words that start a program under Wine in the
# prefix AREA_WINEPREFIX, which the caller sets.
set(AREA_WINE /usr/lib/wine/wine64 CACHE FILEPATH "Wine's loader for 64-bit programs (Debian package wine64)")
set(AREA_WINESERVER /usr/lib/wine/wineserver64 CACHE FILEPATH "Wine's server (Debian package wine64)")
macro(area_wine_command variable)
  set(${variable} env WINEPREFIX=${AREA_WINEPREFIX} WINESERVER=${AREA_WINESERVER} WINEDEBUG=-all
                  WINEDLLOVERRIDES=mscoree,mshtml= ${AREA_WINE})
endmacro()
# The tests that start and stop the one Wine server of AREA_WINEPREFIX
# (tests/wine-server.sh), which the tests that need the fixture "wine" share.
function(area_add_wine_server)
  set(environment WINE=${AREA_WINE} WINESERVER=${AREA_WINESERVER} WINEPREFIX=${AREA_WINEPREFIX})
  add_test(NAME wine_server_start COMMAND sh ${PROJECT_SOURCE_DIR}/tests/wine-server.sh start)
  add_test(NAME wine_server_stop COMMAND sh ${PROJECT_SOURCE_DIR}/tests/wine-server.sh stop)
  set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP wine TIMEOUT 300 ENVIRONMENT "${environment}")
  set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine TIMEOUT 60 ENVIRONMENT "${environment}")
endfunction()
