# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# What Debian wants in usr/share/doc/spantree/: the changelog, gzipped, its
# top entry naming the project's version and release date; and the copyright
# file in the machine-readable format, with the licence text of
# LICENSES/MIT.txt. Needs CPACK_DEBIAN_PACKAGE_MAINTAINER.
set(SPANTREE_DEBIAN_DIR ${PROJECT_BINARY_DIR}/packaging/debian)

execute_process(COMMAND date --utc --rfc-email --date "${SPANTREE_RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE SPANTREE_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${SPANTREE_DEBIAN_DIR}/changelog @ONLY)
execute_process(COMMAND gzip -9nkf ${SPANTREE_DEBIAN_DIR}/changelog COMMAND_ERROR_IS_FATAL ANY)

# The licence text from "Permission ..." on (its title and the template's
# copyright line are not part of it), as a DEP-5 field: every line indented
# by one space, empty lines written " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt mit_text)
string(FIND "${mit_text}" "Permission is hereby granted" mit_start)
string(SUBSTRING "${mit_text}" ${mit_start} -1 mit_text)
string(STRIP "${mit_text}" mit_text)
string(REPLACE "\n\n" "\n.\n" mit_text "${mit_text}")
string(REPLACE "\n" "\n " mit_text "${mit_text}")
# Debian calls this licence "Expat": "MIT" names several licences there. The
# year is the release's, as Debian's checks want a year in the notice.
string(SUBSTRING "${SPANTREE_RELEASE_DATE}" 0 4 release_year)
file(WRITE ${SPANTREE_DEBIAN_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: spantree
Upstream-Contact: ${CPACK_DEBIAN_PACKAGE_MAINTAINER}

Files: *
Copyright: ${release_year} The spantree authors
License: Expat
Comment: SPDX-License-Identifier: MIT

License: Expat
 ${mit_text}
")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSES/MIT.txt)

install(FILES ${SPANTREE_DEBIAN_DIR}/changelog.gz ${SPANTREE_DEBIAN_DIR}/copyright
    DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/spantree.lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME spantree)
