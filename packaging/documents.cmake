# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# The manual page and the AppStream metadata, filled in with the version, the
# release date and the desktop id from the top-level CMakeLists.txt.
# Sets SPANTREE_MANPAGE (gzipped, as Debian ships manual pages) and
# SPANTREE_METAINFO.
set(SPANTREE_DOCUMENTS_DIR ${PROJECT_BINARY_DIR}/packaging)

configure_file(${CMAKE_CURRENT_LIST_DIR}/spantree.1.in ${SPANTREE_DOCUMENTS_DIR}/spantree.1 @ONLY)
# -n keeps the name and time out of the archive, so the same page gives the
# same bytes; -f replaces the one from the last configure.
execute_process(COMMAND gzip -9nkf ${SPANTREE_DOCUMENTS_DIR}/spantree.1 COMMAND_ERROR_IS_FATAL ANY)
set(SPANTREE_MANPAGE ${SPANTREE_DOCUMENTS_DIR}/spantree.1.gz)

set(SPANTREE_METAINFO ${SPANTREE_DOCUMENTS_DIR}/${SPANTREE_APP_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${SPANTREE_APP_ID}.metainfo.xml.in ${SPANTREE_METAINFO} @ONLY)
