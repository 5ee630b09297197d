# How the project's targets are made. Every library is static, includes its headers as
# <qeledit/FOLDER/...> and is installed and exported as QelEdit::EXPORT_NAME; the exported
# libraries are recorded in the order they are made, bottom layer first.

# qel_library(NAME EXPORT_NAME [DEPS...]): a library of every .cpp in the calling folder (globbed,
# so that a new file needs no edit here), linking DEPS publicly.
function(qel_library name export_name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(${name} STATIC ${sources})
    qel_exported_library(${name} ${export_name} ${ARGN})
endfunction()

# qel_exported_library(NAME EXPORT_NAME [DEPS...]): the usage requirements and export of a
# library whose sources are given elsewhere.
function(qel_exported_library name export_name)
    add_library(QelEdit::${export_name} ALIAS ${name})
    set_target_properties(${name} PROPERTIES EXPORT_NAME ${export_name})
    target_compile_features(${name} PUBLIC cxx_std_20)
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${QEL_BUILD_INCLUDE_DIR}>
                                              $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    target_link_libraries(${name} PUBLIC ${ARGN})
    set_property(GLOBAL APPEND PROPERTY QEL_EXPORTED_LIBRARIES ${name})
endfunction()

# The external libraries are each named once, where a layer needs them; the installed CMake package
# and the pkg-config file are made from that record (QelInstall.cmake), so no list is kept twice.

# qel_pkg_dependency(NAME MODULE): the imported target PkgConfig::NAME for the pkg-config MODULE;
# the installed package finds it again the same way.
macro(qel_pkg_dependency name module)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(${name} REQUIRED IMPORTED_TARGET GLOBAL ${module})
    set_property(GLOBAL APPEND PROPERTY QEL_PKG_DEPENDENCIES "${name}=${module}")
endmacro()

# qel_package_dependency(PACKAGE MODULE): find_package(PACKAGE) with CMake's own find module; the
# installed package finds it again with find_dependency, and pkg-config users get MODULE.
macro(qel_package_dependency package module)
    find_package(${package} REQUIRED)
    set_property(GLOBAL APPEND PROPERTY QEL_PACKAGE_DEPENDENCIES "${package}=${module}")
endmacro()

# qel_design_host(TARGET LIBS...): TARGET loads packages, so it links the framework libraries
# LIBS whole and exports them for the packages to bind to (see PackageAbi.h).
function(qel_design_host target)
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
    set(archives "")
    foreach(lib ${ARGN})
        list(APPEND archives "$<TARGET_FILE:${lib}>")
    endforeach()
    list(JOIN archives "," joined)
    target_link_options(${target} PRIVATE "LINKER:--whole-archive,${joined},--no-whole-archive")
    target_link_libraries(${target} PRIVATE ${ARGN} ${CMAKE_DL_LIBS})
endfunction()

# qel_package_module(TARGET SOURCES...): a package module. It is compiled against the framework
# headers but links no framework library; the host supplies those symbols when it loads it.
function(qel_package_module target)
    add_library(${target} MODULE ${ARGN})
    set_target_properties(${target} PROPERTIES PREFIX "")
    target_include_directories(${target} PRIVATE ${QEL_BUILD_INCLUDE_DIR})
    target_compile_features(${target} PRIVATE cxx_std_20)
    # Without unique symbols (a GNU extension clang does not make) the module can really be
    # closed again.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fno-gnu-unique)
    endif()
endfunction()

# qel_warnings(): the warning flags of every target below the calling folder. A user's plain
# build does not break on a newer compiler's warning; the project's scripts turn QEL_WERROR on.
macro(qel_warnings)
    add_compile_options(-Wall -Wextra)
    if(QEL_WERROR)
        add_compile_options(-Werror)
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12)
        # g++ 12 reports std::string concatenation under -O2 and higher as overlapping copies
        # (its bug 105329).
        add_compile_options(-Wno-restrict)
    endif()
endmacro()
