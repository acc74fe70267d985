# A Debian package of velmo: cpack -G DEB in the build tree.
#
# The program looks for its preamble at /usr/local/src/preamble.rtf, so the
# package installs under /usr/local: /usr/local/bin/velmo,
# /usr/local/src/preamble.rtf and /usr/local/share/man/man1/velmo.1.

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "velmo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts LaTeX documents into RTF")
set(CPACK_PACKAGE_DESCRIPTION
    "velmo converts LaTeX documents, Croatian texts in plain 7-bit LaTeX above all, into RTF that a word processor can open: headings, accented letters, formulas with Greek letters and symbols, figures, tables, equations and verbatim text.")
set(CPACK_PACKAGE_CONTACT "velmo developers <velmo@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr/local")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
# The program needs only the C and C++ runtime libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1")

include(CPack)
