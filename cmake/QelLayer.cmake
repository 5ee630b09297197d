# qel_layer(NAME DEPS...): a static library of every .cpp in the calling folder.
# Sources are globbed so that a new file in a layer needs no edit here.
function(qel_layer name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${QEL_BUILD_INCLUDE_DIR}>)
    if(ARGN)
        target_link_libraries(${name} PUBLIC ${ARGN})
    endif()
endfunction()

# qel_test_suite(NAME FOLDER DEPS...): one GoogleTest binary of every .cpp in FOLDER.
function(qel_test_suite name folder)
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
    target_include_directories(${name} PRIVATE ${QEL_BUILD_INCLUDE_DIR} ${PROJECT_SOURCE_DIR})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "QEL_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
