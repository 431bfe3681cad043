# The Debian package: cpack -G DEB in the build folder gives tallowick_VERSION_ARCH.deb, made
# from the install rules with the prefix /usr. Its library dependencies are found by
# dpkg-shlibdeps; what the program loads while it runs (the toolkit's display plugins, a font
# for the forms' Arial) is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallowick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tallowick developers")
set(TWK_PACKAGE_MAINTAINER "The Tallowick developers <tallowick@example.org>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT ${TWK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TWK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "checkbook for checking, savings, credit card and cash
Tallowick keeps one account of four ledgers: checking, savings, credit
card and cash. Every transaction is entered through a form of its kind
(checks, deposits, interest, cash machine withdrawals, card charges and
refunds, cash spending, the piggy bank). Each ledger has a register with
running balances; the program shows your balances and the bank's, writes
check amounts in words and charts the spending by type. The account is a
plain-text file with a backup of its previous version.
.
The package also holds twk, which shows an account's balances, registers
and totals on the command line and exports it for ledger, spreadsheets
and QIF.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2 | fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
