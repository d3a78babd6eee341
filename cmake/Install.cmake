# Install rules: the programs, the HTML manual, the desktop entries, the icons, the AppStream data, the
# .amf file type, the manual pages and the shell completion.
# The folders are fixed (bin, share/...) because the editor finds its manual relative to its own
# folder, as <bin>/../share/assistant-editor/manual.

set(AMF_INSTALL_BINDIR bin)
set(AMF_INSTALL_MANUALDIR share/assistant-editor/manual)
set(AMF_INSTALL_APPSDIR share/applications)
set(AMF_INSTALL_ICONDIR share/icons/hicolor/scalable)
set(AMF_INSTALL_MIMEDIR share/mime/packages)
set(AMF_DESKTOP_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/app/desktop)
set(AMF_MANUAL_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/docs/manual)

# Every installed file, relative to the prefix: the install test checks that each one arrives.
set(AMF_INSTALLED_FILES)

foreach(program assistant-editor assistant-viewer amftool)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${AMF_INSTALL_BINDIR})
    list(APPEND AMF_INSTALLED_FILES ${AMF_INSTALL_BINDIR}/${program})
  endif()
endforeach()

file(GLOB AMF_MANUAL_FILES CONFIGURE_DEPENDS
     ${AMF_MANUAL_SOURCE}/*.html ${AMF_MANUAL_SOURCE}/*.css ${AMF_MANUAL_SOURCE}/*.txt)
install(FILES ${AMF_MANUAL_FILES} DESTINATION ${AMF_INSTALL_MANUALDIR})
foreach(file IN LISTS AMF_MANUAL_FILES)
  get_filename_component(name ${file} NAME)
  list(APPEND AMF_INSTALLED_FILES ${AMF_INSTALL_MANUALDIR}/${name})
endforeach()

# Desktop entries only for the programs that are built, so no entry starts a missing program. Each entry,
# and the program's icon, is named by the program's application ID.
set(AMF_GENERATED_DESKTOP_DIR ${CMAKE_CURRENT_BINARY_DIR}/desktop)
set(AMF_DESKTOP_PROGRAMS)
foreach(kind editor viewer)
  string(TOUPPER ${kind} KIND)
  set(id ${AMF_${KIND}_APP_ID})
  if(TARGET assistant-${kind})
    list(APPEND AMF_DESKTOP_PROGRAMS assistant-${kind})
    configure_file(${AMF_DESKTOP_SOURCE}/${kind}.desktop.in ${AMF_GENERATED_DESKTOP_DIR}/${id}.desktop @ONLY)
    install(FILES ${AMF_GENERATED_DESKTOP_DIR}/${id}.desktop DESTINATION ${AMF_INSTALL_APPSDIR})
    install(FILES ${AMF_DESKTOP_SOURCE}/assistant-editor.svg DESTINATION ${AMF_INSTALL_ICONDIR}/apps
            RENAME ${id}.svg)
    list(APPEND AMF_INSTALLED_FILES ${AMF_INSTALL_APPSDIR}/${id}.desktop ${AMF_INSTALL_ICONDIR}/apps/${id}.svg)
  endif()
endforeach()
# Which entry belongs to which program, for the install test.
set(AMF_DESKTOP_ENTRIES "assistant-editor=${AMF_EDITOR_APP_ID},assistant-viewer=${AMF_VIEWER_APP_ID}")

# The editor as software centres show it (AppStream).
if(TARGET assistant-editor)
  configure_file(${AMF_DESKTOP_SOURCE}/editor.metainfo.xml.in
                 ${AMF_GENERATED_DESKTOP_DIR}/${AMF_EDITOR_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${AMF_GENERATED_DESKTOP_DIR}/${AMF_EDITOR_APP_ID}.metainfo.xml DESTINATION share/metainfo)
  list(APPEND AMF_INSTALLED_FILES share/metainfo/${AMF_EDITOR_APP_ID}.metainfo.xml)
endif()

# The picture of the programs is also the icon of .amf files in file managers.
install(FILES ${AMF_DESKTOP_SOURCE}/assistant-editor.svg DESTINATION ${AMF_INSTALL_ICONDIR}/mimetypes
        RENAME application-x-assistant-definition.svg)
install(FILES ${AMF_DESKTOP_SOURCE}/assistant-definition.xml DESTINATION ${AMF_INSTALL_MIMEDIR}
        RENAME assistant-editor.xml)
list(APPEND AMF_INSTALLED_FILES
     ${AMF_INSTALL_ICONDIR}/mimetypes/application-x-assistant-definition.svg
     ${AMF_INSTALL_MIMEDIR}/assistant-editor.xml)

# Manual pages, made when the programs are built: amftool's from its own help texts (so it says what
# --help says), the others from their Markdown sources in app/man. Compressed as Debian wants them.
set(AMF_MAN_DIR ${CMAKE_CURRENT_BINARY_DIR}/man)
set(AMF_MAN_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/app/man)
set(AMF_MAN_PAGES ${AMF_MAN_DIR}/amftool.1.gz)
add_custom_command(
  OUTPUT ${AMF_MAN_DIR}/amftool.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${AMF_MAN_DIR}
  COMMAND sh ${AMF_MAN_SOURCE}/makeman.sh help $<TARGET_FILE:amftool> ${PROJECT_VERSION} ${AMF_RELEASE_DATE}
          ${AMF_MAN_DIR}/amftool.1.gz
  DEPENDS amftool ${AMF_MAN_SOURCE}/makeman.sh ${AMF_MAN_SOURCE}/helptoman.awk
  COMMENT "Writing the manual page of amftool from its help")
foreach(program IN LISTS AMF_DESKTOP_PROGRAMS)
  add_custom_command(
    OUTPUT ${AMF_MAN_DIR}/${program}.1.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${AMF_MAN_DIR}
    COMMAND sh ${AMF_MAN_SOURCE}/makeman.sh md ${AMF_MAN_SOURCE}/${program}.md ${program} ${PROJECT_VERSION}
            ${AMF_RELEASE_DATE} ${AMF_MAN_DIR}/${program}.1.gz
    DEPENDS ${AMF_MAN_SOURCE}/${program}.md ${AMF_MAN_SOURCE}/makeman.sh ${AMF_MAN_SOURCE}/mdtoman.awk
    COMMENT "Writing the manual page of ${program}")
  list(APPEND AMF_MAN_PAGES ${AMF_MAN_DIR}/${program}.1.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${AMF_MAN_PAGES})
install(FILES ${AMF_MAN_PAGES} DESTINATION share/man/man1)
foreach(page IN LISTS AMF_MAN_PAGES)
  get_filename_component(name ${page} NAME)
  list(APPEND AMF_INSTALLED_FILES share/man/man1/${name})
endforeach()

# Shell completion of amftool: bash loads it when amftool is first completed; zsh finds it in the folder
# Debian's zsh searches for the completion of installed packages.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/app/completion/amftool.bash
        DESTINATION share/bash-completion/completions RENAME amftool)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/app/completion/_amftool DESTINATION share/zsh/vendor-completions)
list(APPEND AMF_INSTALLED_FILES share/bash-completion/completions/amftool share/zsh/vendor-completions/_amftool)

if(AMF_TESTS)
  # Installs this build tree into a fresh folder inside it and checks the result. The expected files
  # go through a file, one a line, because a list argument of a test command would be split.
  list(JOIN AMF_INSTALLED_FILES "\n" expectedText)
  file(WRITE ${CMAKE_BINARY_DIR}/install-expected.txt "${expectedText}\n")
  add_test(NAME install_tree
           COMMAND ${CMAKE_COMMAND}
                   -DBUILD_DIR=${CMAKE_BINARY_DIR}
                   -DPREFIX=${CMAKE_BINARY_DIR}/install-test-prefix
                   -DEXPECTED_FILE=${CMAKE_BINARY_DIR}/install-expected.txt
                   "-DDESKTOP_ENTRIES=${AMF_DESKTOP_ENTRIES}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/checkinstall.cmake)
endif()

if(AMF_TESTS)
  # The manual pages render without groff warnings and match the programs' help; the bash and zsh
  # completions offer the right words on a table of command lines.
  set(manTestPrograms)
  if(TARGET assistant-editor AND TARGET assistant-viewer)
    set(manTestPrograms $<TARGET_FILE:assistant-editor> $<TARGET_FILE:assistant-viewer>)
  endif()
  add_test(NAME man_pages
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/manpages_test.sh ${AMF_MAN_DIR}
                   $<TARGET_FILE:amftool> ${manTestPrograms})
  add_test(NAME amftool_bash_completion
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/completion_test.sh
                   ${CMAKE_CURRENT_SOURCE_DIR}/app/completion/amftool.bash $<TARGET_FILE:amftool>
                   ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/dict)
  find_program(AMF_ZSH zsh)
  if(AMF_ZSH)
    add_test(NAME amftool_zsh_completion
             COMMAND ${AMF_ZSH} -f ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/zsh_completion_test.zsh
                     ${CMAKE_CURRENT_SOURCE_DIR}/app/completion $<TARGET_FILE:amftool>
                     ${CMAKE_CURRENT_SOURCE_DIR}/tests/data/dict)
  else()
    add_test(NAME amftool_zsh_completion COMMAND sh -c "echo 'zsh was not found: run scripts/setup.sh' >&2; exit 1")
  endif()
endif()
