# Installation and the Debian package.
#
# The program, its two libraries and the simulators go into one private folder,
# lib/orvix-uctenky: the program loads the libraries from its program folder.
# bin/orvix-uctenky is a launcher that gives the program a writable program
# folder of the user's (see packaging/orvix-uctenky.sh); the two administration
# tools are linked into bin.

include(GNUInstallDirs)

set(ORVIX_PRIVATE_DIR lib/orvix-uctenky)

install(TARGETS orvix-uctenky orvix-stationdb orvix-emergency-code termsim istpsim
  RUNTIME DESTINATION ${ORVIX_PRIVATE_DIR})
install(TARGETS termlink qrcodes LIBRARY DESTINATION ${ORVIX_PRIVATE_DIR} NAMELINK_SKIP)
install(FILES "${PROJECT_SOURCE_DIR}/src/app/Co je noveho.txt" DESTINATION ${ORVIX_PRIVATE_DIR})
install(PROGRAMS packaging/orvix-uctenky.sh DESTINATION ${CMAKE_INSTALL_BINDIR} RENAME orvix-uctenky)
foreach(tool orvix-stationdb orvix-emergency-code)
  install(CODE "
    set(bindir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bindir}\")
    file(CREATE_LINK ../${ORVIX_PRIVATE_DIR}/${tool} \"\${bindir}/${tool}\" SYMBOLIC)")
endforeach()
install(FILES packaging/orvix-uctenky.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/orvix-uctenky.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orvix-uctenky)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvix-uctenky)
set(CPACK_PACKAGE_VENDOR "Orvix")
set(CPACK_PACKAGE_CONTACT "Orvix <podpora@orvix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Receipts, invoices and card payments of a vehicle-inspection station")
set(CPACK_PACKAGE_DESCRIPTION
  "The counter program of a Czech vehicle-inspection (STK) or emission (SME) station:\n\
receipts, invoice bases and invoices with a QR payment code, cash, card and\n\
on-account payments, the register of issued documents, revenue closings. It\n\
works in the station's shared Firebird database.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Firebird client and fonts are loaded at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfbclient2, fonts-liberation2 | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, cups-client")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "firebird3.0-server")
include(CPack)
