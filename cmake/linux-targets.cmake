# Reads cmake/linux-targets.txt, the one table of the Linux machines.
set(AREA_LINUX_TARGETS ${CMAKE_CURRENT_LIST_DIR}/linux-targets.txt)
set(area_linux_target_columns triplet processor qemu cpus libc musl debian elf)

# area_linux_target_names(OUT): the names of every row, in the table's order.
function(area_linux_target_names out)
  file(STRINGS ${AREA_LINUX_TARGETS} rows REGEX "^[^# \t]")
  list(TRANSFORM rows REPLACE "[ \t].*" "")
  set(${out} ${rows} PARENT_SCOPE)
endfunction()

# area_linux_target(NAME PREFIX): the row NAME's columns as PREFIX_triplet,
# PREFIX_processor and so on ("-" as the table has it); fails when there is
# no such row.
function(area_linux_target name prefix)
  file(STRINGS ${AREA_LINUX_TARGETS} rows REGEX "^${name}[ \t]")
  list(LENGTH rows found)
  if(NOT found EQUAL 1)
    message(FATAL_ERROR "${AREA_LINUX_TARGETS} has no row named ${name}")
  endif()
  string(REGEX REPLACE "[ \t]+" ";" fields "${rows}")
  list(POP_FRONT fields)
  foreach(column IN LISTS area_linux_target_columns)
    list(POP_FRONT fields value)
    set(${prefix}_${column} ${value} PARENT_SCOPE)
  endforeach()
endfunction()
