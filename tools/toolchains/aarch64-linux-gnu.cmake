# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Cross-builds for Debian's arm64 with its cross compiler and the arm64 packages
# installed beside the amd64 ones (multiarch); tools/cross uses it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Libraries and packages of the target only; programs (Qt's moc) of the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu /)
# Qt's tools run on the host.
set(QT_HOST_PATH /usr)
# CTest runs the test programs under qemu; the target's loader and libraries
# are where multiarch puts them, so qemu needs no separate root.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
