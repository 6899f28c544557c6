# The Debian package: `cpack -G DEB` in a build folder makes quintrel_<version>_<arch>.deb from
# the install rules. dpkg-shlibdeps works out Depends from the libraries the programs link.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quintrel)
set(CPACK_PACKAGE_VENDOR "The Quintrel developers")
set(CPACK_PACKAGE_CONTACT "The Quintrel developers <quintrel@users.noreply.github.com>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/quintrel/quintrel)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "editor for microcontroller menu trees, exported as C headers")
# Lines of the long description stay under 80 characters, as Debian asks.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Quintrel designs the menu tree of a device built on a small microcontroller\n"
       "and exports it as a C header: item-kind constants, a define for each named\n"
       "item, and constant tables in program memory. Import reads such a header back\n"
       "into the tree.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
