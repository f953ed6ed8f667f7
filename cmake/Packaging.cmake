# `cpack -G DEB` in the build folder makes a Debian package of what
# cmake/Install.cmake installs, under /usr. The dependencies come from the
# libraries the program links (dpkg-shlibdeps); on Debian the plug-ins Qt
# loads at run time (the X11 platform, the sound back ends) come with those
# libraries' own packages.

set(CPACK_PACKAGE_NAME pinvale)
set(CPACK_PACKAGE_VENDOR "The Pinvale developers")
set(CPACK_PACKAGE_CONTACT "The Pinvale developers <developers@pinvale.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sticky-note reminders on the desktop")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://pinvale.org)
# The summary above is the first line of the package description; this is
# the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pinvale keeps short notes and shows each one on the desktop, with a sound,
when it is due: at once, at a date and time, every day at a time, on a date,
at every start, or on chosen months and week days. Notes missed while the
program was not running come up late, VIP notes flash, and untouched notes
fade to translucent. A floating panel and a tray icon give the commands.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-comic-neue")

include(CPack)
