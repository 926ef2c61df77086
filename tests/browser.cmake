# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# area.html in real browsers, Debian's Chromium and Firefox ESR, driven by
# puppeteer-core, and WebKit (WebKitGTK's MiniBrowser, Safari's engine)
# through WebKitWebDriver by selenium-webdriver, under an X server of the
# test's own (tests/browser: npm's packages, pinned by its lockfile,
# installed by "sh scripts/install-packages.sh test"). Each leaves a
# screenshot of its last run beside the page. The web app in the same
# browsers (web_app_tests.cmake).
find_program(AREA_CHROMIUM chromium PATHS /usr/lib/chromium NO_DEFAULT_PATH) # the program, not Debian's wrapper
find_program(AREA_CHROMIUM chromium)
find_program(AREA_FIREFOX NAMES firefox-esr firefox)
find_program(AREA_MINIBROWSER MiniBrowser PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/webkit2gtk-4.1
             /usr/lib/x86_64-linux-gnu/webkit2gtk-4.1 NO_DEFAULT_PATH)
find_program(AREA_WEBKIT_WEBDRIVER WebKitWebDriver)
if(NOT AREA_WEBKIT_WEBDRIVER)
  set(AREA_MINIBROWSER AREA_MINIBROWSER-NOTFOUND)
endif()
set(area_browser_tests ${CMAKE_CURRENT_SOURCE_DIR}/browser)
set(area_browsers chromium firefox webkit)
set(area_browser_programs AREA_CHROMIUM AREA_FIREFOX AREA_MINIBROWSER)
include(${CMAKE_CURRENT_LIST_DIR}/web_app_tests.cmake)
set(area_web_app_browsers "")
foreach(browser program IN ZIP_LISTS area_browsers area_browser_programs)
  if(NOT ${program})
    add_test(NAME browser_${browser} COMMAND sh -c "echo '${browser} not found: install it and configure again'; exit 1")
    continue()
  endif()
  add_test(NAME browser_${browser}
    COMMAND sh -c "[ -d node_modules/puppeteer-core ] && [ -d node_modules/selenium-webdriver ] || { echo 'npm packages missing: sh scripts/install-packages.sh test'; exit 1; }; exec \"$0\" --test area-page.test.mjs"
            ${AREA_NODE}
    WORKING_DIRECTORY ${area_browser_tests})
  set_tests_properties(browser_${browser} PROPERTIES TIMEOUT 600 ENVIRONMENT
    "AREA_PAGE=${PROJECT_BINARY_DIR}/area.html;AREA_DIALOGUES=${PROJECT_SOURCE_DIR}/packaging/smoke-dialogues.txt;AREA_VERSION=${PROJECT_VERSION};AREA_BROWSER=${browser};AREA_BROWSER_PATH=${${program}};AREA_WEBDRIVER=${AREA_WEBKIT_WEBDRIVER};AREA_SCREENSHOT=${PROJECT_BINARY_DIR}/area-${browser}.png")
  list(APPEND area_web_app_browsers ${browser} ${${program}})
endforeach()
# What the page weighs, all of which a phone downloads before the first
# menu: under 150,000 bytes.
add_test(NAME web_page_size COMMAND sh -c "size=$(wc -c <\"$0\") && echo \"$0: $size bytes, at most $1\" && [ \"$size\" -le \"$1\" ]"
         ${PROJECT_BINARY_DIR}/area.html 150000)
area_add_web_app_tests("" ${PROJECT_BINARY_DIR}/area-${PROJECT_VERSION}-web.zip ${PROJECT_BINARY_DIR}/area.async.wasm
                       ${PROJECT_BINARY_DIR}/NOTICES "" ${area_web_app_browsers})
