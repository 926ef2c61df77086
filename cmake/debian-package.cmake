# Runs in CPack after the install into its staging tree and before the
# package is made. For the Debian package it does what Debian's own tools do
# to a package's tree: strips the program as dh_strip does, compresses the
# manual pages, and adds the copyright file, both changelogs and the lintian
# overrides under /usr/share. The plain `cmake --install` gets none of this.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

# Archive members get this date instead of the build's, so that two builds of
# one commit give the same bytes.
set(ENV{SOURCE_DATE_EPOCH} "${CPACK_AREA_SOURCE_DATE_EPOCH}")

set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(doc "${root}/share/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${doc}" "${root}/share/lintian/overrides")

# Like dh_strip: no symbols, and no .comment (compiler versions) either.
execute_process(
  COMMAND "${CPACK_AREA_STRIP}" --remove-section=.comment --remove-section=.note "${root}/bin/${CPACK_PACKAGE_NAME}"
  COMMAND_ERROR_IS_FATAL ANY)

# gzip -9n: no name or date inside, as Debian compresses documentation.
function(compress file)
  execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(GLOB_RECURSE pages "${root}/share/man/*.[1-9]")
foreach(page IN LISTS pages)
  compress("${page}")
endforeach()

# The copyright file in Debian's machine-readable format, with the licence's
# text indented as a field's continuation lines ("." stands for a blank line).
file(STRINGS "${CPACK_AREA_SOURCE_DIR}/LICENSE" license_lines)
set(LICENSE_TEXT "")
set(in_text FALSE)
foreach(line IN LISTS license_lines)
  if(line MATCHES "^Permission is hereby granted")
    set(in_text TRUE)
  endif()
  if(in_text)
    if(line STREQUAL "")
      set(line ".")
    endif()
    string(APPEND LICENSE_TEXT " ${line}\n")
  endif()
endforeach()
string(REGEX REPLACE "\n$" "" LICENSE_TEXT "${LICENSE_TEXT}")
configure_file("${CPACK_AREA_SOURCE_DIR}/packaging/copyright" "${doc}/copyright" @ONLY)
configure_file("${CPACK_AREA_SOURCE_DIR}/packaging/lintian-overrides"
               "${root}/share/lintian/overrides/${CPACK_PACKAGE_NAME}" COPYONLY)

# The upstream changelog is NEWS.md as it stands.
configure_file("${CPACK_AREA_SOURCE_DIR}/NEWS.md" "${doc}/changelog" COPYONLY)
compress("${doc}/changelog")

# Debian's changelog is made from NEWS.md: one entry for each "## VERSION
# (YYYY-MM-DD)" section, with its "- " items as the entry's items. The newest
# entry is dated SOURCE_DATE_EPOCH, the time of the last change; the others
# the day their section names.
set(weekdays Thu Fri Sat Sun Mon Tue Wed) # 1970-01-01 was a Thursday
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
function(debian_date year month day out)
  # Days since 1970-01-01 of a proleptic Gregorian date (years from 1 on).
  # Years start on March 1 here, so that February's length does not matter.
  if(month GREATER 2)
    set(y ${year})
    math(EXPR shifted_month "${month} - 3")
  else()
    math(EXPR y "${year} - 1")
    math(EXPR shifted_month "${month} + 9")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR year_of_era "${y} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR weekday "${days} % 7")
  list(GET weekdays ${weekday} weekday_name)
  math(EXPR month_index "${month} - 1")
  list(GET months ${month_index} month_name)
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

file(STRINGS "${CPACK_AREA_SOURCE_DIR}/NEWS.md" news_lines)
set(changelog "")
set(trailer "")
foreach(line IN LISTS news_lines)
  if(line MATCHES "^## ([0-9.]+) \\(([0-9]+)-([0-9]+)-([0-9]+)\\)$")
    string(APPEND changelog "${trailer}")
    set(version "${CMAKE_MATCH_1}")
    math(EXPR month "${CMAKE_MATCH_3}") # drops a leading zero
    math(EXPR day "${CMAKE_MATCH_4}")
    if(changelog STREQUAL "")
      string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC) # from SOURCE_DATE_EPOCH
    else()
      debian_date(${CMAKE_MATCH_2} ${month} ${day} date)
    endif()
    string(APPEND changelog
           "${CPACK_PACKAGE_NAME} (${version}-${CPACK_DEBIAN_PACKAGE_RELEASE}) unstable; urgency=medium\n\n")
    set(trailer "\n -- ${CPACK_PACKAGE_CONTACT}  ${date}\n\n")
  elseif(trailer STREQUAL "")
    # the title and introduction before the first release
  elseif(line MATCHES "^- (.*)$")
    string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^  +(.*)$")
    string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
string(APPEND changelog "${trailer}")
string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")
file(WRITE "${doc}/changelog.Debian" "${changelog}")
compress("${doc}/changelog.Debian")
