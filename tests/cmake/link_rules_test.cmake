cmake_minimum_required(VERSION 3.25)
# The core's link rule: the GUI-free core libraries link pugixml and the standard library only, and no
# program links OpenSSL. Run as a script:
#   cmake -DLINKS_FILE=... [-DPROGRAMS=a,b] -P link_rules_test.cmake
# LINKS_FILE holds one line per core library, "NAME: LIB;LIB;...", as the build wrote them; PROGRAMS are
# executables whose shared libraries `ldd` lists.
file(STRINGS ${LINKS_FILE} lines)
set(failures "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([^:]+): ?(.*)$" _ "${line}")
  set(library "${CMAKE_MATCH_1}")
  set(links "${CMAKE_MATCH_2}")
  foreach(link IN LISTS links)
    # pugixml comes as its CMake package's target or through pkg-config; anything else breaks the rule.
    if(NOT link MATCHES "^(pugixml::(static|shared|pugixml)|pugixml|PkgConfig::PUGIXML)$")
      string(APPEND failures "${library} links ${link}: the core may link pugixml and the standard library only\n")
    endif()
  endforeach()
endforeach()
string(REPLACE "," ";" PROGRAMS "${PROGRAMS}")
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ldd ${program} OUTPUT_VARIABLE shared RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(APPEND failures "ldd ${program} failed\n")
  elseif(shared MATCHES "lib(ssl|crypto)\\.so")
    string(APPEND failures "${program} links OpenSSL\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
list(LENGTH lines count)
message(STATUS "${count} core libraries checked")
