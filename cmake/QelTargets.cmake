# How the project's targets are made. Every layer includes its headers as <qeledit/FOLDER/...> and
# is installed and exported as QelEdit::EXPORT_NAME; the exported layers are recorded in the order
# they are made, bottom layer first.
#
# Static (BUILD_SHARED_LIBS=OFF): every layer is a static library of its own.
# Shared (BUILD_SHARED_LIBS=ON): every layer is compiled once into an object library NAME_objects
# with hidden visibility, and all of them make one libqeledit.so.MAJOR (qel_shared_library, after
# the last layer). One library, not one per layer: the layers are always used together (the
# lowest user, the package module, needs all of them), and one library is loaded and relocated
# once. NAME itself is then an interface library that links it, so that the tests, tools and
# users name a layer the same way in both kinds.

# qel_library(NAME EXPORT_NAME [DEPS...]): a layer of every .cpp in the calling folder (globbed,
# so that a new file needs no edit here), linking DEPS publicly.
function(qel_library name export_name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    qel_library_of(${name} ${export_name} "${sources}" ${ARGN})
endfunction()

# qel_library_of(NAME EXPORT_NAME SOURCES [DEPS...]): a layer of the given SOURCES (a list).
function(qel_library_of name export_name sources)
    if(BUILD_SHARED_LIBS)
        qel_shared_part(${name} "${sources}" ${ARGN})
        qel_exported_library(${name} ${export_name})
    else()
        add_library(${name} STATIC ${sources})
        qel_exported_library(${name} ${export_name} ${ARGN})
    endif()
endfunction()

# qel_shared_part(NAME SOURCES [DEPS...]): in the shared kind, SOURCES compiled into NAME_objects
# for the shared library, and NAME an interface library that links the shared library.
function(qel_shared_part name sources)
    add_library(${name}_objects OBJECT ${sources})
    set_target_properties(${name}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                     VISIBILITY_INLINES_HIDDEN ON)
    target_compile_features(${name}_objects PUBLIC cxx_std_20)
    target_include_directories(${name}_objects PUBLIC ${QEL_BUILD_INCLUDE_DIR})
    # A part of the project among DEPS gives its usage requirements (it may be made later); any
    # other library is linked by the shared library itself.
    foreach(dep ${ARGN})
        if(dep MATCHES "^(fw|qel)_")
            target_link_libraries(${name}_objects PUBLIC ${dep}_objects)
        else()
            target_link_libraries(${name}_objects PUBLIC ${dep})
            set_property(GLOBAL APPEND PROPERTY QEL_SHARED_DEPENDENCIES ${dep})
        endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY QEL_SHARED_OBJECTS ${name}_objects)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE qeledit)
endfunction()

# qel_exported_library(NAME EXPORT_NAME [DEPS...]): the usage requirements and export of a
# library whose sources are given elsewhere.
function(qel_exported_library name export_name)
    add_library(QelEdit::${export_name} ALIAS ${name})
    set_target_properties(${name} PROPERTIES EXPORT_NAME ${export_name})
    get_target_property(type ${name} TYPE)
    set(scope PUBLIC)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set(scope INTERFACE)
    endif()
    target_compile_features(${name} ${scope} cxx_std_20)
    target_include_directories(${name} ${scope} $<BUILD_INTERFACE:${QEL_BUILD_INCLUDE_DIR}>
                                                $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    target_link_libraries(${name} ${scope} ${ARGN})
    set_property(GLOBAL APPEND PROPERTY QEL_EXPORTED_LIBRARIES ${name})
endfunction()

# qel_shared_library(): in the shared kind, libqeledit.so.MAJOR of every layer made so far.
function(qel_shared_library)
    if(NOT BUILD_SHARED_LIBS)
        return()
    endif()
    # The imported targets of find_package are seen only in the folder that found them.
    get_property(packages GLOBAL PROPERTY QEL_PACKAGE_DEPENDENCIES)
    foreach(entry ${packages})
        string(REGEX MATCH "^[^=]*" package "${entry}")
        find_package(${package} REQUIRED)
    endforeach()
    get_property(objects GLOBAL PROPERTY QEL_SHARED_OBJECTS)
    get_property(dependencies GLOBAL PROPERTY QEL_SHARED_DEPENDENCIES)
    list(REMOVE_DUPLICATES dependencies)
    set(object_files "")
    foreach(library ${objects})
        list(APPEND object_files $<TARGET_OBJECTS:${library}>)
    endforeach()
    add_library(qeledit SHARED ${object_files})
    add_library(QelEdit::Library ALIAS qeledit)
    set_target_properties(qeledit PROPERTIES EXPORT_NAME Library VERSION ${PROJECT_VERSION}
                                             SOVERSION ${PROJECT_VERSION_MAJOR})
    target_compile_features(qeledit INTERFACE cxx_std_20)
    target_include_directories(qeledit INTERFACE $<BUILD_INTERFACE:${QEL_BUILD_INCLUDE_DIR}>
                                                 $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    target_link_libraries(qeledit PUBLIC ${dependencies})
    # Every symbol the library needs is found when it is made, not when it is loaded.
    target_link_options(qeledit PRIVATE LINKER:--no-undefined)
    # The same objects as one archive, libqeledit.a, for those who link statically (pkg-config
    # --static); it is installed beside the shared library.
    add_library(qeledit_static STATIC ${object_files})
    set_target_properties(qeledit_static PROPERTIES OUTPUT_NAME qeledit)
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

# qel_design_host(TARGET LIBS...): TARGET loads packages. Static, it links the framework libraries
# LIBS whole and exports them for the packages to bind to (see PackageAbi.h); shared, the packages
# link the shared library themselves.
function(qel_design_host target)
    if(BUILD_SHARED_LIBS)
        target_link_libraries(${target} PRIVATE ${ARGN} ${CMAKE_DL_LIBS})
        return()
    endif()
    set_target_properties(${target} PROPERTIES ENABLE_EXPORTS ON)
    set(archives "")
    foreach(lib ${ARGN})
        list(APPEND archives "$<TARGET_FILE:${lib}>")
    endforeach()
    list(JOIN archives "," joined)
    target_link_options(${target} PRIVATE "LINKER:--whole-archive,${joined},--no-whole-archive")
    target_link_libraries(${target} PRIVATE ${ARGN} ${CMAKE_DL_LIBS})
endfunction()

# qel_package_module(TARGET SOURCES...): a package module. Shared, it links the shared library.
# Static, it is compiled against the framework headers but
# links no framework library; the host supplies those symbols when it loads it.
function(qel_package_module target)
    add_library(${target} MODULE ${ARGN})
    if(BUILD_SHARED_LIBS)
        target_link_libraries(${target} PRIVATE qeledit)
        target_link_options(${target} PRIVATE LINKER:--no-undefined)
    endif()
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
