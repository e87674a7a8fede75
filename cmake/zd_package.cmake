# The Debian package a parent installs (`cmake --build build/default --target package`, or
# `cpack -G DEB` in the build folder): what `cmake --install` puts in a prefix, under /usr. The
# libraries the program links are found by dpkg-shlibdeps; the fonts it draws its text with are
# read at run time, so they are named here.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zire-daziv")
set(CPACK_PACKAGE_VENDOR "Orelia")
set(CPACK_PACKAGE_CONTACT "Orelia games <games@orelia.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Children's nail salon: wash, paint and decorate nails")
set(CPACK_PACKAGE_DESCRIPTION
    "A nail salon for young children: pick a girl, wash her hand with soap, shower, towel and cream, then
choose nail shapes, skin, rings and backgrounds, paint each nail with a finger and decorate it with gems.
No reading is needed; every action has a sound and a motion.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comfortaa, fonts-dejavu-core")
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "arm64")
endif()
include(CPack)
