# Installs the project like a Debian C++ library: headers under include/qeledit/, the shared
# library libqeledit.so.MAJOR under lib/ (or, in the static kind, the static libraries under
# lib/qeledit/), the package module under lib/qeledit/, qelform and qeldesigner, the CMake
# package QelEdit and the pkg-config file qeledit.pc. Every file belongs to one install component, and each component is
# one Debian package (QelPackaging.cmake): Runtime (libqeledit1), Development (libqeledit-dev),
# Tools (qeledit-tools) and Documentation (qeledit-doc).
include(CMakePackageConfigHelpers)

set(QEL_LIBRARY_DIR ${CMAKE_INSTALL_LIBDIR}/qeledit)
set(QEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QelEdit)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/qeledit/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qeledit
        COMPONENT Development FILES_MATCHING PATTERN "*.h" PATTERN "*_p.h" EXCLUDE)

# Shared objects are not executable files.
set(QEL_SHARED_OBJECT_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
get_property(libraries GLOBAL PROPERTY QEL_EXPORTED_LIBRARIES)
if(BUILD_SHARED_LIBS)
    install(TARGETS qeledit EXPORT QelEditTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Runtime
                    NAMELINK_COMPONENT Development PERMISSIONS ${QEL_SHARED_OBJECT_PERMISSIONS}
            INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
    install(TARGETS qeledit_static ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
                                   COMPONENT Development)
endif()
install(TARGETS ${libraries} EXPORT QelEditTargets
        ARCHIVE DESTINATION ${QEL_LIBRARY_DIR} COMPONENT Development
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS QelEditD4 LIBRARY DESTINATION ${QEL_MODULE_DIR} COMPONENT Runtime
                                  PERMISSIONS ${QEL_SHARED_OBJECT_PERMISSIONS})
install(TARGETS qelform qeldesigner RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Tools)
if(TARGET qeldemo)
    install(TARGETS qeldemo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Tools)
endif()
install(EXPORT QelEditTargets NAMESPACE QelEdit:: DESTINATION ${QEL_CMAKE_DIR}
        COMPONENT Development)

# The package finds the libraries it depends on again, the same way the build found them.
get_property(QEL_PKG_DEPENDENCIES GLOBAL PROPERTY QEL_PKG_DEPENDENCIES)
get_property(QEL_PACKAGE_DEPENDENCIES GLOBAL PROPERTY QEL_PACKAGE_DEPENDENCIES)
set(QEL_FIND_PACKAGES "")
foreach(entry ${QEL_PACKAGE_DEPENDENCIES})
    string(REGEX MATCH "^[^=]*" package "${entry}")
    list(APPEND QEL_FIND_PACKAGES ${package})
endforeach()
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/QelEditConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/QelEditConfig.cmake
                              INSTALL_DESTINATION ${QEL_CMAKE_DIR}
                              PATH_VARS QEL_MODULE_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/QelEditConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/QelEditConfig.cmake
              ${PROJECT_BINARY_DIR}/QelEditConfigVersion.cmake
        DESTINATION ${QEL_CMAKE_DIR} COMPONENT Development)

# pkg-config: the shared library, or the archives in link order, top layer first; and the modules
# they need.
if(BUILD_SHARED_LIBS)
    set(QEL_PC_LIBDIR ${CMAKE_INSTALL_LIBDIR})
    set(QEL_PC_LIBS "-lqeledit")
else()
    set(QEL_PC_LIBDIR ${QEL_LIBRARY_DIR})
    set(QEL_PC_LIBS "-Wl,--start-group")
    set(reversed ${libraries})
    list(REVERSE reversed)
    foreach(library ${reversed})
        string(APPEND QEL_PC_LIBS " -l${library}")
    endforeach()
    string(APPEND QEL_PC_LIBS " -Wl,--end-group")
endif()
set(QEL_PC_REQUIRES "")
foreach(entry ${QEL_PKG_DEPENDENCIES} ${QEL_PACKAGE_DEPENDENCIES})
    string(REGEX REPLACE "^[^=]*=" "" module "${entry}")
    list(APPEND QEL_PC_REQUIRES ${module})
endforeach()
list(JOIN QEL_PC_REQUIRES ", " QEL_PC_REQUIRES)
# Relative to the file itself, so that the prefix given at install time holds.
file(RELATIVE_PATH QEL_PC_PREFIX_FROM_PCFILEDIR /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
configure_file(${PROJECT_SOURCE_DIR}/cmake/qeledit.pc.in ${PROJECT_BINARY_DIR}/qeledit.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qeledit.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT Development)

# The guide, and the API reference when the qeledit_docs target has built it.
install(FILES ${PROJECT_SOURCE_DIR}/docs/getting-started.md
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/qeledit-doc COMPONENT Documentation)
install(DIRECTORY ${PROJECT_BINARY_DIR}/docs/api/html
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/qeledit-doc/api COMPONENT Documentation
        OPTIONAL)

include(${PROJECT_SOURCE_DIR}/cmake/QelPackaging.cmake)
