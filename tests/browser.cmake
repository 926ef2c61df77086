# area.html in real browsers, Debian's Chromium and Firefox ESR, driven by
# puppeteer-core (tests/browser: npm's package, pinned by its lockfile,
# installed by "sh scripts/install-packages.sh test"). Each leaves a
# screenshot of its last run beside the page.
find_program(AREA_CHROMIUM chromium PATHS /usr/lib/chromium NO_DEFAULT_PATH) # the program, not Debian's wrapper
find_program(AREA_CHROMIUM chromium)
find_program(AREA_FIREFOX NAMES firefox-esr firefox)
set(area_browser_tests ${CMAKE_CURRENT_SOURCE_DIR}/browser)
set(area_browsers chromium firefox)
set(area_browser_programs AREA_CHROMIUM AREA_FIREFOX)
foreach(browser program IN ZIP_LISTS area_browsers area_browser_programs)
  if(NOT ${program})
    add_test(NAME browser_${browser} COMMAND sh -c "echo '${browser} not found: install it and configure again'; exit 1")
    continue()
  endif()
  add_test(NAME browser_${browser}
    COMMAND sh -c "[ -d node_modules/puppeteer-core ] || { echo 'puppeteer-core is not installed: sh scripts/install-packages.sh test'; exit 1; }; exec \"$0\" --test area-page.test.mjs"
            ${AREA_NODE}
    WORKING_DIRECTORY ${area_browser_tests})
  set_tests_properties(browser_${browser} PROPERTIES TIMEOUT 300 ENVIRONMENT
    "AREA_PAGE=${PROJECT_BINARY_DIR}/area.html;AREA_DIALOGUES=${PROJECT_SOURCE_DIR}/packaging/smoke-dialogues.txt;AREA_VERSION=${PROJECT_VERSION};AREA_BROWSER=${browser};AREA_BROWSER_PATH=${${program}};AREA_SCREENSHOT=${PROJECT_BINARY_DIR}/area-${browser}.png")
endforeach()
