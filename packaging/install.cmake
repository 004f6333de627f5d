# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# What `cmake --install` puts in place: the program, its desktop entry and its
# icon in the hicolor theme. Nothing else in the tree has install rules, so
# the tests and the scenario runner stay out of the install tree.
include(GNUInstallDirs)

install(TARGETS spantree RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/spantree.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/src/app/icons/spantree.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The same picture the window shows, under the theme's name for it.
install(FILES ${PROJECT_SOURCE_DIR}/src/app/icons/spantree-32.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
    RENAME spantree.png)
