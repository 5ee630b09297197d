# The Debian packages, made from an installed build with CPack (`cpack -G DEB` in the build
# folder; scripts/test.sh does it and checks them with lintian):
#   libqeledit1     the shared library and the package module (component Runtime)
#   libqeledit-dev  headers, static library, CMake package, pkg-config file (Development)
#   qeledit-tools   qelform and qeldemo (Tools)
#   qeledit-doc     the guide and the API reference (Documentation)
# Dependencies on other libraries come from dpkg-shlibdeps; the ones among these packages are
# fixed to the same version.
set(QEL_PACKAGE_MAINTAINER "The QelEdit maintainers <maintainers@qeledit.example.org>"
    CACHE STRING "The Maintainer field of the Debian packages")
set(QEL_DEBIAN_REVISION 1 CACHE STRING "The Debian revision of the packages")

set(debian ${PROJECT_SOURCE_DIR}/packaging/debian)
# Every package carries the copyright file and the changelog, compressed as Debian policy asks.
set(changelog ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
execute_process(COMMAND gzip -9nc ${debian}/changelog OUTPUT_FILE ${changelog}
                COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${debian}/changelog)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qeledit)
set(CPACK_PACKAGE_VENDOR "The QelEdit developers")
set(CPACK_PACKAGE_CONTACT "${QEL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Runtime Development Tools Documentation)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QEL_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://qeledit.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# dpkg-shlibdeps finds libqeledit.so.1 in the build tree; the dependency on its package is
# written below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR})
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(version "${PROJECT_VERSION}-${QEL_DEBIAN_REVISION}")
set(summary "edit controls with buttons in their frame, for Linux")
# CPack indents every line of a description and writes an empty one as " .".
set(about
    "QelEdit is a C++20 component library: an edit control that carries buttons\n"
    "in its frame, its data-aware form, a file-name edit, speed buttons and a\n"
    "popup protocol, on a framework of its own (windows and messages, painting\n"
    "with real fonts, controls, form files, SQLite and PostgreSQL datasets and a\n"
    "designer host) that renders headless or on an X server.")
string(JOIN "" about ${about})

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libqeledit${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "QelEdit components - shared library\n${about}\n\nThis package holds the shared library and the package module a designer loads.")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${debian}/triggers)

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libqeledit-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "QelEdit components - development files\n${about}\n\nThis package holds the headers, the static library, the CMake package\nQelEdit and the pkg-config file qeledit.pc.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS
    "libqeledit${PROJECT_VERSION_MAJOR} (= ${version}), libfreetype-dev, libfontconfig-dev, libharfbuzz-dev, libfribidi-dev, libutf8proc-dev, libpng-dev, libsqlite3-dev, libpq-dev, libx11-dev, pkg-config")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME qeledit-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "QelEdit components - form tool and demo\n${about}\n\nThis package holds qelform, which checks, formats, renders, runs and designs\nform files, and qeldemo, the demo of every component.")
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS "libqeledit${PROJECT_VERSION_MAJOR} (= ${version})")

set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_NAME qeledit-doc)
set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DOCUMENTATION_DESCRIPTION "QelEdit components - guide and API reference\n${about}\n\nThis package holds the getting-started guide and the API reference in HTML.")

foreach(component Runtime Development Tools Documentation)
    string(TOUPPER ${component} upper)
    set(package ${CPACK_DEBIAN_${upper}_PACKAGE_NAME})
    install(FILES ${debian}/copyright ${changelog}
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package} COMPONENT ${component})
endforeach()

include(CPack)
