# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# area.html in real browsers, Debian's Chromium and Firefox ESR, driven by
# puppeteer-core, and WebKit (WebKitGTK's MiniBrowser, Safari's engine)
# through WebKitWebDriver by selenium-webdriver, under an X server of the
# test's own (tests/browser: npm's packages, pinned by its lockfile,
# installed by "sh scripts/install-packages.sh test"). Each leaves a
# screenshot of its last run in the build tree. The web app in the same
# browsers (web_app_tests.cmake). The page's WASI host under Node.js alone. The wasi preset runs them on its build,
# the release preset on the release's files.
include_guard(GLOBAL)
find_program(AREA_NODE node)
find_program(AREA_CHROMIUM chromium PATHS /usr/lib/chromium NO_DEFAULT_PATH) # the program, not Debian's wrapper
find_program(AREA_CHROMIUM chromium)
find_program(AREA_FIREFOX NAMES firefox-esr firefox)
find_program(AREA_MINIBROWSER MiniBrowser PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/webkit2gtk-4.1
             /usr/lib/x86_64-linux-gnu/webkit2gtk-4.1 NO_DEFAULT_PATH)
find_program(AREA_WEBKIT_WEBDRIVER WebKitWebDriver)
if(NOT AREA_WEBKIT_WEBDRIVER)
  set(AREA_MINIBROWSER AREA_MINIBROWSER-NOTFOUND)
endif()
include(${CMAKE_CURRENT_LIST_DIR}/web_app_tests.cmake)

# area_add_browser_tests(SUFFIX PAGE ZIP WASM NOTICES FIXTURE): the page PAGE
# (browser_BROWSER${SUFFIX}) and the web app ZIP, made from the program
# WASM and its NOTICES (web_app_BROWSER${SUFFIX}), in each browser, after
# the fixture FIXTURE (none when empty).
function(area_add_browser_tests suffix page zip wasm notices fixture)
  set(area_browser_tests ${PROJECT_SOURCE_DIR}/tests/browser)
  set(area_browsers chromium firefox webkit)
  set(area_browser_programs AREA_CHROMIUM AREA_FIREFOX AREA_MINIBROWSER)
  set(web_app_browsers "")
  foreach(browser program IN ZIP_LISTS area_browsers area_browser_programs)
    set(name browser_${browser}${suffix})
    if(NOT ${program})
      add_test(NAME ${name} COMMAND sh -c "echo '${browser} not found: install it and configure again'; exit 1")
      continue()
    endif()
    add_test(NAME ${name}
      COMMAND sh -c "[ -d node_modules/puppeteer-core ] && [ -d node_modules/selenium-webdriver ] || { echo 'npm packages missing: sh scripts/install-packages.sh test'; exit 1; }; exec \"$0\" --test area-page.test.mjs"
              ${AREA_NODE}
      WORKING_DIRECTORY ${area_browser_tests})
    # RUN_SERIAL: the test measures the page's main thread against a bare page's.
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 RUN_SERIAL ON ENVIRONMENT
      "AREA_PAGE=${page};AREA_DIALOGUES=${PROJECT_SOURCE_DIR}/packaging/smoke-dialogues.txt;AREA_VERSION=${PROJECT_VERSION};AREA_BROWSER=${browser};AREA_BROWSER_PATH=${${program}};AREA_WEBDRIVER=${AREA_WEBKIT_WEBDRIVER};AREA_SCREENSHOT=${PROJECT_BINARY_DIR}/area-${browser}${suffix}.png")
    if(fixture)
      set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${fixture})
    endif()
    list(APPEND web_app_browsers ${browser} ${${program}})
  endforeach()
  area_add_web_app_tests("${suffix}" ${zip} ${wasm} ${notices} "${fixture}" ${web_app_browsers})
  # The page's WASI host under Node.js, no browser: the program WASM runs
  # the dialogues through it.
  add_test(NAME wasi_host${suffix} COMMAND ${AREA_NODE} --test ${PROJECT_SOURCE_DIR}/tests/wasi-host.test.mjs)
  set_tests_properties(wasi_host${suffix} PROPERTIES ENVIRONMENT
    "AREA_ASYNC_WASM=${wasm};AREA_DIALOGUES=${PROJECT_SOURCE_DIR}/packaging/smoke-dialogues.txt;AREA_VERSION=${PROJECT_VERSION}")
  if(fixture)
    set_tests_properties(wasi_host${suffix} PROPERTIES FIXTURES_REQUIRED ${fixture})
  endif()
  # What the page weighs, all of which a phone downloads before the first
  # menu: under 150,000 bytes.
  add_test(NAME web_page_size${suffix}
    COMMAND sh -c "size=$(wc -c <\"$0\") && echo \"$0: $size bytes, at most $1\" && [ \"$size\" -le \"$1\" ]"
            ${page} 150000)
  if(fixture)
    set_tests_properties(web_page_size${suffix} PROPERTIES FIXTURES_REQUIRED ${fixture})
  endif()
endfunction()
