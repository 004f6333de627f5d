# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# The Debian package, built by cpack from the install rules; its version is
# the project's.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spantree)
set(CPACK_PACKAGE_VENDOR "spantree maintainers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "draw a graph and work through its minimum spanning tree")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "spantree maintainers <maintainers@users.noreply.c-seed-c9c777e7.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Control files as dpkg-deb makes them (0644, 0755 for scripts), whatever the umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/directory-modes.cmake)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Place numbered vertices with the mouse, type weighted edges, and let the
tool pick the minimum spanning tree in rounds. It shows the total weight
and replays the picks round by round in red on the drawing.")
# The Qt libraries the binary links come from dpkg-shlibdeps; the X11
# platform plugin is loaded at run time, so shlibdeps cannot see it. Nor can
# it see the font: the window draws its stored face in Liberation Sans, the
# first face it puts in that face's place.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")

include(${CMAKE_CURRENT_LIST_DIR}/debian-docs.cmake)
include(CPack)
