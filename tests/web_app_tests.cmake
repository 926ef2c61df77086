# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The web app, area-VERSION-web.zip, in real browsers
# (tests/browser/web-app.test.mjs): served from the loopback address,
# installable, offline, and updated to the next version, which a fixture
# makes from the same program and notices (scripts/web-app.sh) as
# VERSION-next.
# area_add_web_app_tests(SUFFIX ZIP WASM NOTICES FIXTURE BROWSER PROGRAM [BROWSER PROGRAM]...):
# web_app_BROWSER${SUFFIX} for each browser found (PROGRAM its program's
# path), after the fixture FIXTURE (none when empty).
function(area_add_web_app_tests suffix zip wasm notices fixture)
  set(next_zip ${PROJECT_BINARY_DIR}/area-next${suffix}-web.zip)
  # (The last run's zip goes first: the script overwrites nothing.)
  add_test(NAME web_app_next_version${suffix}
    COMMAND sh -c "rm -f \"$1\" && exec sh \"$0\" \"$2\" \"$3\" \"$4\" \"$5\" \"$1\""
            ${PROJECT_SOURCE_DIR}/scripts/web-app.sh ${next_zip} ${PROJECT_SOURCE_DIR} ${wasm} ${notices}
            ${PROJECT_VERSION}-next)
  set_tests_properties(web_app_next_version${suffix} PROPERTIES FIXTURES_SETUP web_app_next${suffix})
  set(fixtures web_app_next${suffix})
  if(fixture)
    set_tests_properties(web_app_next_version${suffix} PROPERTIES FIXTURES_REQUIRED ${fixture})
    list(APPEND fixtures ${fixture})
  endif()
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs browser program)
    add_test(NAME web_app_${browser}${suffix}
      COMMAND sh -c "[ -d node_modules/puppeteer-core ] && [ -d node_modules/selenium-webdriver ] || { echo 'npm packages missing: sh scripts/install-packages.sh test'; exit 1; }; exec \"$0\" --test web-app.test.mjs"
              ${AREA_NODE}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/browser)
    set_tests_properties(web_app_${browser}${suffix} PROPERTIES TIMEOUT 300
      FIXTURES_REQUIRED "${fixtures}" ENVIRONMENT
      "AREA_WEB_ZIP=${zip};AREA_WEB_ZIP_NEXT=${next_zip};AREA_DIALOGUES=${PROJECT_SOURCE_DIR}/packaging/smoke-dialogues.txt;AREA_VERSION=${PROJECT_VERSION};AREA_BROWSER=${browser};AREA_BROWSER_PATH=${program};AREA_WEBDRIVER=${AREA_WEBKIT_WEBDRIVER}")
  endwhile()
endfunction()
