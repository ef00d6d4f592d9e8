# Build helpers shared by every folder.

# Adds each listed folder that has a CMakeLists.txt; folders not built yet are skipped.
function(belltide_add_folders)
    foreach(folder IN LISTS ARGN)
        if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt")
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()

# Compiles and links everything after it under the sanitizers chosen (see docs/building.md), and sets
# BELLTIDE_TEST_TIMEOUT, the seconds a test may run: programs run several times slower under a sanitizer.
function(belltide_sanitize choice)
    set(BELLTIDE_TEST_TIMEOUT 300 PARENT_SCOPE)
    if(choice STREQUAL "address")
        set(flags -fsanitize=address,undefined -fno-sanitize-recover=undefined)
    elseif(choice STREQUAL "thread")
        set(flags -fsanitize=thread)
    elseif(NOT choice STREQUAL "")
        message(FATAL_ERROR "BELLTIDE_SANITIZE is address, thread or empty, not ${choice}")
    else()
        return()
    endif()
    add_compile_options(${flags} -fno-omit-frame-pointer)
    add_link_options(${flags})
    set(BELLTIDE_TEST_TIMEOUT 900 PARENT_SCOPE)
endfunction()

# Copies the files the program carries beside itself (app/installed: the pictures its windows name, the service
# unit) into the current build folder, where a program built there finds them beside itself.
function(belltide_put_beside_program)
    file(GLOB beside_program LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/installed/*)
    foreach(file IN LISTS beside_program)
        configure_file(${file} ${CMAKE_CURRENT_BINARY_DIR} COPYONLY)
    endforeach()
endfunction()

# belltide_test(<name> SOURCES ... [LIBS ...] [ENVIRONMENT VAR=value ...] [PROCESSORS n] [LIBREOFFICE])
# One GoogleTest executable; each test case runs as its own CTest test, counted by ctest as taking n of its
# parallel slots (1 when not given). LIBREOFFICE: its tests named "*LibreOffice*" convert files with LibreOffice,
# which cannot run two conversions at once reliably; ctest runs them one at a time (resource lock
# "libreoffice"), so none waits for another inside its own time limit.
function(belltide_test name)
    cmake_parse_arguments(T "LIBREOFFICE" "PROCESSORS" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    if(NOT T_PROCESSORS)
        set(T_PROCESSORS 1)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} belltide_test_support GTest::gmock GTest::gtest_main)
    if(T_LIBREOFFICE)
        belltide_discover_tests(${name} "-*LibreOffice*" "${T_ENVIRONMENT}" ${T_PROCESSORS})
        belltide_discover_tests(${name} "*LibreOffice*" "${T_ENVIRONMENT}" ${T_PROCESSORS}
                                RESOURCE_LOCK libreoffice)
    else()
        belltide_discover_tests(${name} "" "${T_ENVIRONMENT}" ${T_PROCESSORS})
    endif()
endfunction()

# The test cases of <name> that the GoogleTest filter picks (all when empty), each a CTest test with
# belltide_test's properties and the further properties given after them.
function(belltide_discover_tests name filter environment processors)
    # Named only when there is one: an empty value is lost on the way to the tests, and ENVIRONMENT then took
    # the next property's name for its value (the scenarios never counted as taking two slots).
    set(environment_property)
    if(environment)
        set(environment_property ENVIRONMENT "${environment}")
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        TEST_FILTER "${filter}"
        PROPERTIES TIMEOUT ${BELLTIDE_TEST_TIMEOUT} LABELS ${name} ${environment_property}
                   PROCESSORS ${processors} ${ARGN})
endfunction()

# belltide_bench(<name> SOURCES ... [LIBS ...]): a benchmark program, never run as a test.
function(belltide_bench name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark_main)
endfunction()
