# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# What `cmake --install` puts in place: the program, its manual page, its
# desktop entry, AppStream metadata and icons in the hicolor theme, all under
# the one desktop id, and the web page when it is given. Nothing else in the tree has install rules, so the
# tests and the scenario runner stay out of the install tree.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/documents.cmake)

# Hardened as Debian builds its programs (lintian checks for both): bound at
# load time, and checked buffer functions where the optimiser allows them.
target_link_options(spantree PRIVATE LINKER:-z,now)
foreach(target IN ITEMS spantree spantree_ui spantree_core)
    target_compile_options(${target} PRIVATE
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endforeach()

install(TARGETS spantree RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cpack's) also drops the compiler's notes, as dh_strip does.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/spantree\"
            COMMAND_ERROR_IS_FATAL ANY)
    endif()")
install(FILES ${SPANTREE_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${SPANTREE_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SPANTREE_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/src/app/icons/spantree.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${SPANTREE_APP_ID}.svg)
# The same picture the window shows, under the theme's name for it.
install(FILES ${PROJECT_SOURCE_DIR}/src/app/icons/spantree-32.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
    RENAME ${SPANTREE_APP_ID}.png)

# The web page, built apart with emscripten (tools/web), so that whoever has
# the package can hand the program on as one file. tools/package always
# gives it; a build without it installs the rest.
set(SPANTREE_WEB_PAGE "" CACHE FILEPATH "The built web page (spantree.html) to install beside the program")
if(SPANTREE_WEB_PAGE)
    if(NOT EXISTS "${SPANTREE_WEB_PAGE}")
        message(FATAL_ERROR "SPANTREE_WEB_PAGE: no file ${SPANTREE_WEB_PAGE}; tools/web builds it")
    endif()
    install(FILES ${SPANTREE_WEB_PAGE} DESTINATION ${CMAKE_INSTALL_DATADIR}/spantree RENAME spantree.html)
endif()
