# Read by cpack for each generator before it builds anything. Without dpkg-shlibdeps, CPack would
# only warn and write a Debian package that names none of the libraries the program needs, and
# without `file` it stops with a message that names no package; both are asked for here.
# A file found without the right to run it is not the tool.
cmake_policy(SET CMP0109 NEW)
if(CPACK_GENERATOR STREQUAL "DEB")
    set(missing "")
    find_program(ORVEX_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(NOT ORVEX_DPKG_SHLIBDEPS)
        list(APPEND missing "dpkg-shlibdeps (Debian package dpkg-dev)")
    endif()
    find_program(ORVEX_FILE_COMMAND file)
    if(NOT ORVEX_FILE_COMMAND)
        list(APPEND missing "file (Debian package file)")
    endif()
    if(missing)
        list(JOIN missing " and " missing)
        message(FATAL_ERROR
            "cpack -G DEB needs ${missing} to find the libraries the package depends on; "
            "without them the package would not name them.\n"
            "Install the Debian packages as root (apt-get install dpkg-dev file), or build the "
            "package with scripts/package, which installs them.")
    endif()
endif()
