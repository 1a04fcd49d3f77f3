# Small helpers shared by the subsystem folders.

# zorbu_library(NAME SOURCES ... [DEPS ...]): one static library per subsystem folder.
function(zorbu_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE zorbu_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# zorbu_strict(TARGET ...): the strict warnings (shadowing, narrowing and sign changes) for
# targets whose code builds clean with them; with ZORBU_WERROR every warning there is an error.
add_library(zorbu_strict_warnings INTERFACE)
target_compile_options(zorbu_strict_warnings INTERFACE -Wshadow -Wconversion -Wsign-conversion
                                                       $<$<BOOL:${ZORBU_WERROR}>:-Werror>)
function(zorbu_strict)
    foreach(target ${ARGN})
        target_link_libraries(${target} PRIVATE zorbu_strict_warnings)
    endforeach()
endfunction()

# zorbu_test(NAME SOURCES ... DEPS ... [QT]): a GoogleTest executable registered with ctest.
# QT tests run on Qt's offscreen platform with a private runtime directory.
function(zorbu_test name)
    cmake_parse_arguments(ARG "QT" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock zorbu_warnings)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    set(env "ZORBU_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
    if(ARG_QT)
        list(APPEND env "QT_QPA_PLATFORM=offscreen" "SDL_AUDIODRIVER=dummy"
             "XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/test-runtime" "DBUS_SESSION_BUS_ADDRESS=disabled:")
        target_link_libraries(${name} PRIVATE Qt6::Test)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT}
        TEST_PREFIX "${name}.")
endfunction()

# zorbu_add_subfolders(): adds every direct subfolder of the current folder that has a
# CMakeLists.txt (tests/, bench/ and tools/ keep one folder per subsystem).
function(zorbu_add_subfolders)
    file(GLOB subdirs LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
    foreach(sub ${subdirs})
        if(EXISTS ${sub}/CMakeLists.txt)
            add_subdirectory(${sub})
        endif()
    endforeach()
endfunction()
