# The Debian package: `cpack -G DEB` in a Release build folder (see
# scripts/package.sh). Library dependencies come from dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME vellicor)
set(CPACK_PACKAGE_VENDOR "The Vellicor developers")
set(CPACK_PACKAGE_CONTACT "The Vellicor developers <support@vellicor.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plain text to HTML converter")
set(CPACK_PACKAGE_DESCRIPTION
    "Vellicor turns plain text and RTF documents into HTML 4.0, XHTML 1.0 or HTML5:
single files, lists of files, typed or pasted text, and delimited rows as an
HTML table. It finds paragraphs, lists, rules, web and e-mail addresses and
can wrap the result in a template of your own. The desktop program vellicor
and the command-line converter vellicor-convert share one engine.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.vellicor.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the SVG icon engine
# (a plugin) draws Vellicor's own icons, and Qt's translations word Qt's own
# dialogs and buttons in the interface language.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n")
# bash-completion picks up the completion when it is installed.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS bash-completion)

include(CPack)
