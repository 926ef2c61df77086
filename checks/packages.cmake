# SPDX-FileCopyrightText: 2026 The area developers
# SPDX-License-Identifier: MIT
# The checks of the Debian packages and the RPM, on whichever build made
# them: the packaging preset's own (checks/CMakeLists.txt) or the release's
# (tests/release.cmake), so that a test run builds each package once.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/own-tmpdir.cmake)
find_program(LINTIAN lintian)
find_program(DPKG_BUILDPACKAGE dpkg-buildpackage)
find_program(AUTOPKGTEST autopkgtest)
find_program(MMDEBSTRAP mmdebstrap)
find_program(RPMLINT rpmlint)

# A check that needs TOOL: when it is missing, the test fails and says so,
# rather than the build stopping. A check that cannot run where it is
# started (it needs root or the network) exits 77, which CTest reports as
# skipped, with the reason; under CI=true it fails instead
# (checks/cannot-run.sh).
function(add_check name tool)
  if(${tool})
    add_test(NAME ${name} COMMAND ${ARGN})
  else()
    add_test(NAME ${name} COMMAND sh -c "echo '${name}: ${tool} not found; install it and configure again'; exit 1")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS checks SKIP_RETURN_CODE 77)
endfunction()

# area_add_package_checks(DEBIAN_DIR DEBIAN_LOG DEBIAN_FIXTURE RPM_DIR RPM_LOG RPM_FIXTURE):
# the Debian packages that scripts/debian-package.sh made in DEBIAN_DIR,
# saying what it said in DEBIAN_LOG, once the fixture DEBIAN_FIXTURE has
# made them; the RPMs of scripts/rpm-package.sh likewise.
function(area_add_package_checks debian debian_log debian_fixture rpm rpm_log rpm_fixture)
  set(checks ${PROJECT_SOURCE_DIR}/checks)
  add_check(debian_package DPKG_BUILDPACKAGE
    sh ${checks}/debian-package-contents.sh ${debian} ${debian_log} ${PROJECT_VERSION} ${PROJECT_SOURCE_DIR})
  add_check(debian_package_lintian LINTIAN sh ${checks}/lintian.sh ${LINTIAN} ${debian})
  add_check(debian_autopkgtest AUTOPKGTEST
    sh ${checks}/autopkgtest.sh ${AUTOPKGTEST} ${MMDEBSTRAP} ${debian} ${PROJECT_SOURCE_DIR})
  set_tests_properties(debian_package debian_package_lintian debian_autopkgtest
                       PROPERTIES FIXTURES_REQUIRED ${debian_fixture})
  set_tests_properties(debian_autopkgtest PROPERTIES TIMEOUT 900)
  add_check(rpm_package RPMLINT
    sh ${checks}/rpm-package-contents.sh ${rpm} ${rpm_log} ${PROJECT_VERSION} ${RPMLINT} ${PROJECT_SOURCE_DIR})
  set_tests_properties(rpm_package PROPERTIES FIXTURES_REQUIRED ${rpm_fixture})
endfunction()
