# Installs the project like a Debian C++ library: headers under include/qeledit/, the static
# libraries and the package module under lib/qeledit/, qelform and qeldesigner, the CMake package QelEdit and the
# pkg-config file qeledit.pc.
include(CMakePackageConfigHelpers)

set(QEL_LIBRARY_DIR ${CMAKE_INSTALL_LIBDIR}/qeledit)
set(QEL_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/QelEdit)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/qeledit/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/qeledit
        FILES_MATCHING PATTERN "*.h" PATTERN "*_p.h" EXCLUDE)

get_property(libraries GLOBAL PROPERTY QEL_EXPORTED_LIBRARIES)
install(TARGETS ${libraries} EXPORT QelEditTargets
        ARCHIVE DESTINATION ${QEL_LIBRARY_DIR}
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(TARGETS QelEditD4 LIBRARY DESTINATION ${QEL_MODULE_DIR})
install(TARGETS qelform qeldesigner RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(EXPORT QelEditTargets NAMESPACE QelEdit:: DESTINATION ${QEL_CMAKE_DIR})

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
        DESTINATION ${QEL_CMAKE_DIR})

# pkg-config: the archives in link order, top layer first, and the modules they need.
set(QEL_PC_LIBS "")
set(reversed ${libraries})
list(REVERSE reversed)
foreach(library ${reversed})
    string(APPEND QEL_PC_LIBS " -l${library}")
endforeach()
set(QEL_PC_REQUIRES "")
foreach(entry ${QEL_PKG_DEPENDENCIES} ${QEL_PACKAGE_DEPENDENCIES})
    string(REGEX REPLACE "^[^=]*=" "" module "${entry}")
    list(APPEND QEL_PC_REQUIRES ${module})
endforeach()
list(JOIN QEL_PC_REQUIRES ", " QEL_PC_REQUIRES)
# Relative to the file itself, so that the prefix given at install time holds.
file(RELATIVE_PATH QEL_PC_PREFIX_FROM_PCFILEDIR /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
configure_file(${PROJECT_SOURCE_DIR}/cmake/qeledit.pc.in ${PROJECT_BINARY_DIR}/qeledit.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/qeledit.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
