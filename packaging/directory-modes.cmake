# SPDX-FileCopyrightText: The spantree authors
#
# SPDX-License-Identifier: MIT

# Run by cpack between staging the install and packing it: the directories
# cmake made are 0755 only under a umask of 022, and a package's must be
# 0755 whatever the umask of whoever builds it.
file(GLOB_RECURSE directories LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(directory IN LISTS directories)
    if(IS_DIRECTORY "${directory}" AND NOT IS_SYMLINK "${directory}")
        file(CHMOD "${directory}" PERMISSIONS
            OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
