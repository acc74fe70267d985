# A Debian package of velmo: cpack -G DEB in the build tree.
#
# It installs under /usr as a Debian package does: /usr/bin/velmo,
# /usr/share/velmo/preamble.rtf (found from the program's own place),
# /usr/share/man/man1/velmo.1.gz and /usr/share/doc/velmo/copyright and
# changelog.Debian.gz. The version is the project's; the Debian revision is
# VELMO_DEB_RELEASE. Depends is worked out by dpkg-shlibdeps from the
# libraries the program is linked with.

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "velmo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converter of LaTeX documents into RTF")
# The long description under the summary line: CPack indents its lines and
# writes the empty line between paragraphs as " ." (Debian's form).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "velmo converts LaTeX documents, above all Croatian texts written in plain
7-bit LaTeX, into RTF that a word processor can open: numbered headings,
the Croatian letters of code page 1250, formulas with Greek letters and
symbols, figures, tables, equations and verbatim text, with cross-references
resolved in a second pass.

With -utf8 it also reads documents typed in UTF-8. With -x it reads modern
LaTeX as LaTeX does (any encoding, the document's own macros, \\input files)
and writes the word processor's own structure: lists, footnotes, links,
cross-references and citations, tables, embedded PNG and JPEG pictures and
formulas as Unicode text.")
set(CPACK_PACKAGE_CONTACT "Seed 0d97e6c7 maintainers <maintainers@users.noreply.c-seed-0d97e6c7.example>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_RELEASE "${VELMO_DEB_RELEASE}")
set(CPACK_DEBIAN_PACKAGE_SECTION "text")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
