# The Debian package, made by CPack from the install rules: `cpack -G DEB` in the build folder (or
# scripts/package.sh, which builds first). Its dependencies are computed from the programs by
# dpkg-shlibdeps, never listed by hand; lintian's verdict on it is kept in docs/INSTALL.md.

set(AMF_PACKAGE_MAINTAINER "Veltrane <assistant-tools@veltrane.github.io>"
    CACHE STRING "The Debian package's maintainer, as \"Name <address>\"")
set(AMF_PACKAGE_DOCDIR share/doc/assistant-editor)

# Debian wants the copyright and a changelog (gzip -9n: no name or time stamp inside) in the package's
# documentation folder; they are installed by `cmake --install` too.
execute_process(COMMAND date -u -R -d "${AMF_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE AMF_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE dateResult)
if(NOT dateResult EQUAL 0)
  message(FATAL_ERROR "cannot turn the release date ${AMF_RELEASE_DATE} into a changelog date")
endif()
set(AMF_PACKAGE_DIR ${CMAKE_CURRENT_BINARY_DIR}/package)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/app/package/changelog.in ${AMF_PACKAGE_DIR}/changelog @ONLY)
add_custom_command(
  OUTPUT ${AMF_PACKAGE_DIR}/changelog.gz
  COMMAND gzip -9n -f -k ${AMF_PACKAGE_DIR}/changelog
  DEPENDS ${AMF_PACKAGE_DIR}/changelog
  COMMENT "Compressing the package's changelog")
add_custom_target(package_changelog ALL DEPENDS ${AMF_PACKAGE_DIR}/changelog.gz)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/app/package/copyright ${AMF_PACKAGE_DIR}/changelog.gz
        DESTINATION ${AMF_PACKAGE_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME assistant-editor)
set(CPACK_PACKAGE_VENDOR Veltrane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${AMF_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor and tester for assistant definitions (.amf files)")
# One string with its own line breaks: the control file's lines stay within 80 columns.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "An assistant is a small guided-help document: a named list of screens, each\n"
       "with a caption, a text, an optional image and options that go to another\n"
       "screen, open a web page, run a script or a program or show notes. Assistant\n"
       "Editor builds these documents, checks their structure, documents them as an\n"
       "HTML report, publishes them as web pages and runs them in a viewer.\n"
       ".\n"
       "This package holds the editor, the stand-alone assistant viewer and amftool,\n"
       "the command-line tool that checks, reports, publishes, compares and merges\n"
       "assistants in scripts and in git.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${AMF_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Plug-ins are loaded, not linked, so dpkg-shlibdeps cannot see them: Qt's platform plug-ins (the
# windows) and its SVG plug-in (the tool bar's icons) are added to what it finds. Spell checking needs a
# dictionary of the user's language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-en-us | hunspell-dictionary")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Folders as Debian wants them (0755), whatever the umask of whoever builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
