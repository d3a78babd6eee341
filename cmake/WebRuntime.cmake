# Generates webruntime.h: the published page's template, style and script from publish/web/ as raw string
# literals, so the runtime is kept and linted as ordinary files and compiled into amfpublish, and the
# Content-Security-Policy sources of the inline style and script (their SHA-256 in Base64), which are
# constants of the build.
# Run as a script: cmake -DSOURCE_DIR=... -DOUTPUT=... -P WebRuntime.cmake
include(${CMAKE_CURRENT_LIST_DIR}/CspHash.cmake)
set(out "// Generated from publish/web/ at build time; edit those files instead.\n#pragma once\n#include <string_view>\n")
foreach(pair "kWebRuntimeTemplate;page.html" "kWebRuntimeStyle;runtime.css" "kWebRuntimeScript;runtime.js")
  list(GET pair 0 name)
  list(GET pair 1 file)
  file(READ ${SOURCE_DIR}/${file} text)
  string(FIND "${text}" ")amfweb\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} contains the raw string delimiter )amfweb\"")
  endif()
  string(APPEND out "inline constexpr std::string_view ${name} = R\"amfweb(${text})amfweb\";\n")
endforeach()
# The page inlines the style and the script byte for byte as the files hold them, so the files' hashes
# are the hashes a browser computes for the inline blocks.
amf_csp_hash(${SOURCE_DIR}/runtime.css style_hash)
amf_csp_hash(${SOURCE_DIR}/runtime.js script_hash)
string(APPEND out "inline constexpr std::string_view kWebRuntimeStyleHash = \"${style_hash}\";\n")
string(APPEND out "inline constexpr std::string_view kWebRuntimeScriptHash = \"${script_hash}\";\n")
file(WRITE ${OUTPUT}.tmp "${out}")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
