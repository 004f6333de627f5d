# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Cross-builds for Debian's armhf with its cross compiler and the armhf packages
# installed beside the amd64 ones (multiarch); tools/cross uses it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
# Libraries and packages of the target only; programs (Qt's moc) of the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_ROOT_PATH /usr/arm-linux-gnueabihf /)
# Qt's tools run on the host.
set(QT_HOST_PATH /usr)
# CTest runs the test programs under qemu; the target's loader and libraries
# are where multiarch puts them, so qemu needs no separate root.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static)
# GCC's note that passing pairs of doubles changed in GCC 10 concerns only
# code mixed with older builds, never the case here.
set(CMAKE_CXX_FLAGS_INIT -Wno-psabi)
