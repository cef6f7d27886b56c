# Installation layout (`cmake --install`) and the Debian package (CPack, `scripts/package`).
# Everything the programs read at run time (catalog, place list, text tables, symbols) is
# embedded in the binaries, so the installed tree is the two programs and the desktop files.
include(GNUInstallDirs)

set(CORVEXA_APP_ID "com.tamberlyn.Corvexa")
set(desktop_dir ${PROJECT_SOURCE_DIR}/resources/desktop)
set(corvexa_icon_sizes 16 22 24 32 48 64 128 256 512)

install(TARGETS corvexa corvexa-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${desktop_dir}/${CORVEXA_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${desktop_dir}/${CORVEXA_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/desktop/${CORVEXA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/desktop/${CORVEXA_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_dir}/${CORVEXA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The PNG sizes are rendered from the SVG at build time.
add_executable(render-icons ${PROJECT_SOURCE_DIR}/tools/icons/render_icons.cpp)
target_link_libraries(render-icons PRIVATE Qt6::Gui Qt6::Svg)
corvexa_warnings(render-icons)
set(icon_outputs)
foreach(size ${corvexa_icon_sizes})
    list(APPEND icon_outputs ${PROJECT_BINARY_DIR}/icons/${size}x${size}/apps/${CORVEXA_APP_ID}.png)
    install(FILES ${PROJECT_BINARY_DIR}/icons/${size}x${size}/apps/${CORVEXA_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${icon_outputs}
    COMMAND render-icons ${desktop_dir}/${CORVEXA_APP_ID}.svg ${PROJECT_BINARY_DIR}/icons
            ${CORVEXA_APP_ID} ${corvexa_icon_sizes}
    DEPENDS render-icons ${desktop_dir}/${CORVEXA_APP_ID}.svg
    COMMENT "Rendering the application icon")

# Manual pages, compressed as Debian installs them. corvexa-cli's COMMANDS section is written by
# the program from its own command declarations (cmake/ManPage.cmake), so it cannot drift.
set(man_dir ${PROJECT_BINARY_DIR}/man)
add_custom_command(OUTPUT ${man_dir}/corvexa-cli.1
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
    COMMAND ${CMAKE_COMMAND} -DCLI=$<TARGET_FILE:corvexa-cli>
            -DTEMPLATE=${PROJECT_SOURCE_DIR}/resources/man/corvexa-cli.1.in
            -DOUTPUT=${man_dir}/corvexa-cli.1 -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS corvexa-cli ${PROJECT_SOURCE_DIR}/resources/man/corvexa-cli.1.in
            ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    VERBATIM)
set(man_outputs)
foreach(source ${PROJECT_SOURCE_DIR}/resources/man/corvexa.1 ${man_dir}/corvexa-cli.1)
    get_filename_component(page ${source} NAME)
    set(out ${man_dir}/${page}.gz)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
        COMMAND gzip -9n -c ${source} > ${out}
        DEPENDS ${source}
        VERBATIM)
    list(APPEND man_outputs ${out})
endforeach()
install(FILES ${man_outputs} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The package's copyright (machine-readable, with the terms of the data it ships) and changelog,
# where Debian keeps them; the changelog compressed, the copyright not.
set(doc_dir ${PROJECT_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/resources/debian/copyright.in ${doc_dir}/copyright @ONLY)
add_custom_command(OUTPUT ${doc_dir}/changelog.gz
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/resources/debian/changelog > ${doc_dir}/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/debian/changelog
    VERBATIM)
install(FILES ${doc_dir}/copyright ${doc_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/corvexa)
add_custom_target(corvexa_install_data ALL
                  DEPENDS ${icon_outputs} ${man_outputs} ${doc_dir}/changelog.gz)

# The Debian package: library dependencies come from dpkg-shlibdeps; what the programs need
# beyond linked libraries is listed by hand.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE deb_arch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT deb_arch)
    set(deb_arch amd64)
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvexa)
set(CPACK_PACKAGE_VENDOR Tamberlyn)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "countdowns and spoken warnings for solar eclipses")
# Lines of at most 79 characters, as Debian's tools read them.
set(CPACK_PACKAGE_DESCRIPTION
    "Corvexa computes the local circumstances of the solar eclipses of 2020\n\
to 2050 at an observing place (contacts, maximum, magnitude, the Sun's\n\
position), shows live countdowns to each instant and speaks warnings\n\
before totality begins and ends. It works offline, in English and\n\
Spanish; corvexa-cli offers the same engine on the command line.")
set(CPACK_PACKAGE_CONTACT "Tamberlyn <corvexa@tamberlyn.com>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME corvexa_${PROJECT_VERSION}_${deb_arch}.deb)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${deb_arch})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CORVEXA_SITE_ROOT})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond the linked libraries, which dpkg-shlibdeps adds (libqt6svg6 among them).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tzdata, espeak-ng-data, libqt6positioning6-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-gtk-platformtheme, qt6-wayland, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
