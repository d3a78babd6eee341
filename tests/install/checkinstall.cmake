# Installs a build tree into an empty prefix and checks what arrived.
#   -DBUILD_DIR=<build tree> -DPREFIX=<folder to install into, emptied first>
#   -DEXPECTED_FILE=<text file naming the files expected, relative to the prefix, one a line>
#   -DDESKTOP_ENTRIES=<program=application ID,...>
# Besides the presence of every expected file, checks the contents that make .amf files open from a
# file manager: the desktop entries, named by the programs' application IDs, name the assistant file type,
# their icon and a program that was installed; the AppStream data names the editor's entry; the file
# type matches *.amf and XML documents whose root element is ASSISTANT; every program has a manual page.

cmake_minimum_required(VERSION 3.25)

foreach(var BUILD_DIR PREFIX EXPECTED_FILE DESKTOP_ENTRIES)
  if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "checkinstall: ${var} not given")
  endif()
endforeach()
file(STRINGS "${EXPECTED_FILE}" EXPECTED)
if(NOT EXPECTED)
  message(FATAL_ERROR "checkinstall: ${EXPECTED_FILE} names no files")
endif()

# cmake --install rewrites the build tree's install_manifest.txt, which the user needs to uninstall a
# real installation: keep the user's copy and put it back afterwards.
set(manifest "${BUILD_DIR}/install_manifest.txt")
set(manifestCopy "${PREFIX}.manifest")
file(REMOVE "${manifestCopy}")
if(EXISTS "${manifest}")
  file(RENAME "${manifest}" "${manifestCopy}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE "${manifest}")
if(EXISTS "${manifestCopy}")
  file(RENAME "${manifestCopy}" "${manifest}")
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(failures)
foreach(file IN LISTS EXPECTED)
  if(NOT EXISTS "${PREFIX}/${file}" OR IS_DIRECTORY "${PREFIX}/${file}")
    list(APPEND failures "missing: ${file}")
  endif()
endforeach()

# The programs must keep their execute permission.
foreach(file IN LISTS EXPECTED)
  if(file MATCHES "^bin/" AND EXISTS "${PREFIX}/${file}")
    execute_process(COMMAND test -x "${PREFIX}/${file}" RESULT_VARIABLE notExecutable)
    if(notExecutable)
      list(APPEND failures "not executable: ${file}")
    endif()
  endif()
endforeach()

# The manual's start page and the help window's two lists.
foreach(name contents.html usinghelp.html contents.txt keywords.txt manual.css)
  if(NOT "share/assistant-editor/manual/${name}" IN_LIST EXPECTED)
    list(APPEND failures "not in the install list: share/assistant-editor/manual/${name}")
  endif()
endforeach()

function(require_line file regex)
  if(EXISTS "${PREFIX}/${file}")
    file(STRINGS "${PREFIX}/${file}" matches REGEX "${regex}")
    if(NOT matches)
      set(failures ${failures} "${file}: no line matching ${regex}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# The desktop entries and icons are named by the programs' application IDs ("program=ID,...").
string(REPLACE "," ";" desktopEntries "${DESKTOP_ENTRIES}")
foreach(pair IN LISTS desktopEntries)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 program)
  list(GET pair 1 id)
  set(entry "share/applications/${id}.desktop")
  if("bin/${program}" IN_LIST EXPECTED)
    if(NOT entry IN_LIST EXPECTED)
      list(APPEND failures "no desktop entry for ${program}")
    endif()
    if(NOT "share/icons/hicolor/scalable/apps/${id}.svg" IN_LIST EXPECTED)
      list(APPEND failures "no icon for ${program}")
    endif()
    require_line(${entry} "^\\[Desktop Entry\\]$")
    require_line(${entry} "^Type=Application$")
    require_line(${entry} "^Exec=${program} %[fF]$")
    require_line(${entry} "^Icon=${id}$")
    require_line(${entry} "^MimeType=.*application/x-assistant-definition;")
    require_line("share/icons/hicolor/scalable/apps/${id}.svg" "<svg ")
  elseif(entry IN_LIST EXPECTED)
    list(APPEND failures "desktop entry for ${program}, which is not installed")
  endif()
endforeach()
if("bin/assistant-editor" IN_LIST EXPECTED)
  list(GET desktopEntries 0 editorPair)
  string(REGEX REPLACE "^[^=]*=" "" editorID "${editorPair}")
  set(metainfo "share/metainfo/${editorID}.metainfo.xml")
  require_line(${metainfo} "<id>${editorID}</id>")
  require_line(${metainfo} "<launchable type=\"desktop-id\">${editorID}.desktop</launchable>")
  require_line(${metainfo} "<mediatype>application/x-assistant-definition</mediatype>")
endif()

# A manual page for every program, and amftool's shell completion.
foreach(file IN LISTS EXPECTED)
  if(file MATCHES "^bin/(.*)$")
    set(page "share/man/man1/${CMAKE_MATCH_1}.1.gz")
    if(NOT page IN_LIST EXPECTED)
      list(APPEND failures "no manual page for ${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
require_line("share/bash-completion/completions/amftool" "^complete -F _amftool amftool$")
require_line("share/zsh/vendor-completions/_amftool" "^#compdef amftool$")

set(mime "share/mime/packages/assistant-editor.xml")
require_line(${mime} "<mime-type type=\"application/x-assistant-definition\">")
require_line(${mime} "<glob pattern=\"\\*\\.amf\"/>")
require_line(${mime} "<root-XML namespaceURI=\"\" localName=\"ASSISTANT\"/>")

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "install into ${PREFIX} is incomplete:\n  ${text}")
endif()
list(LENGTH EXPECTED count)
message(STATUS "install into ${PREFIX}: all ${count} expected files present")
