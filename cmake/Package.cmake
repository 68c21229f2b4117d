# `cpack -G DEB` in the build tree: orvex_VERSION_ARCH.deb, its library dependencies found by
# dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvex)
set(CPACK_PACKAGE_VENDOR "Orvex")
set(CPACK_PACKAGE_CONTACT "Orvex developers <orvex@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compute and check MD5, SHA-1 and SHA-2 digests of files")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvex computes MD5, SHA-1, SHA-256, SHA-384 and SHA-512 digests of dropped files and folders,
saves md5sum-style and CSV lists and checks files against lists of expected digests.
Its user interface is Japanese.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugin (xcb) at run time, so shlibdeps cannot see that dependency.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The Japanese fonts the list fonts are mapped to, and Qt's Japanese dialog texts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n")
include(CPack)
