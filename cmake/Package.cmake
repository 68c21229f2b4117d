# What a Debian package carries besides the program, and `cpack -G DEB` in the build tree:
# orvex_VERSION_ARCH.deb, its library dependencies found by dpkg-shlibdeps.

set(ORVEX_HOMEPAGE "https://orvex.example.org/")
set(ORVEX_CONTACT "Orvex developers <orvex@example.org>")
# Debian keeps a package's documents under its own name, whatever the project is called.
set(ORVEX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/orvex)

# orvex_gzip(SOURCE OUTPUT): OUTPUT is SOURCE compressed as Debian wants it (gzip -9n: no name,
# no time stamp, so the same source gives the same bytes). Made when CMake runs, and CMake runs
# again when SOURCE changes, so `cmake --install` finds it after building any target.
function(orvex_gzip source output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    # A relative SOURCE is the caller's: CMake may run again from the build tree.
    execute_process(COMMAND gzip -9n -c ${source} OUTPUT_FILE ${output} RESULT_VARIABLE failed
                    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${source}")
    endif()
endfunction()

# orvex_install_copyright(LICENSE_FILE): the licence as Debian's machine-readable copyright file,
# share/doc/orvex/copyright. LICENSE_FILE is the MIT licence: its title, its "Copyright (c) ..."
# line, then the licence text.
function(orvex_install_copyright license_file)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license_file})
    file(READ ${license_file} license)
    if(NOT license MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*[^\n])\n*$")
        message(FATAL_ERROR "${license_file} has no line \"Copyright (c) ...\" before its text")
    endif()
    set(holders ${CMAKE_MATCH_1})
    # A paragraph's lines begin with a blank, an empty line is " ."
    string(REPLACE "\n\n" "\n.\n" text "${CMAKE_MATCH_2}")
    string(REPLACE "\n" "\n " text " ${text}")
    file(WRITE ${CMAKE_BINARY_DIR}/copyright
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
        "Upstream-Name: Orvex\n"
        "Upstream-Contact: ${ORVEX_CONTACT}\n"
        "Source: ${ORVEX_HOMEPAGE}\n"
        "\n"
        "Files: *\n"
        "Copyright: ${holders}\n"
        "License: MIT\n"
        "\n"
        "License: MIT\n"
        "${text}\n")
    install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${ORVEX_DOC_DIR})
endfunction()

# orvex_install_changelog(CHANGELOG_FILE): the release notes, in the Debian changelog format (a
# native package's changelog), as share/doc/orvex/changelog.gz.
function(orvex_install_changelog changelog_file)
    orvex_gzip(${changelog_file} ${CMAKE_BINARY_DIR}/changelog.gz)
    install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${ORVEX_DOC_DIR})
endfunction()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvex)
set(CPACK_PACKAGE_VENDOR "Orvex")
set(CPACK_PACKAGE_CONTACT "${ORVEX_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compute and check MD5, SHA-1 and SHA-2 digests of files")
# The long description: lines of at most 79 columns, as Debian's policy wants them.
set(CPACK_PACKAGE_DESCRIPTION
    "Orvex computes MD5, SHA-1, SHA-256, SHA-384 and SHA-512 digests of the files
and folders dropped onto its window, on every core, saves them as md5sum-style
or CSV lists, and checks files against lists of expected digests: md5sum and
BSD lists in Shift-JIS or UTF-8, or any text holding digest values.
Its user interface is Japanese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORVEX_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugin (xcb) at run time, so shlibdeps cannot see that dependency.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The Japanese fonts the list fonts are mapped to, and Qt's Japanese dialog texts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n")
# cpack stops before it installs anything when a tool the Debian package needs is missing, and
# strips the executables as Debian's dh_strip does, once they are staged.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageTools.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStrip.cmake)
set(CPACK_ORVEX_STRIP "${CMAKE_STRIP}")
include(CPack)
