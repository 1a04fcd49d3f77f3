# Small helpers shared by the subsystem folders.

# zorbu_library(NAME SOURCES ... [DEPS ...]): one static library per subsystem folder.
function(zorbu_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE zorbu_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# The strict warnings (shadowing, narrowing and sign changes); with ZORBU_WERROR every warning
# is an error. zorbu_strict_by_default() at the end of the top CMakeLists.txt gives them to
# every library and program of the project, tests and benchmarks included.
add_library(zorbu_strict_warnings INTERFACE)
target_compile_options(zorbu_strict_warnings INTERFACE -Wshadow -Wconversion -Wsign-conversion
                                                       $<$<BOOL:${ZORBU_WERROR}>:-Werror>)

# zorbu_test(NAME SOURCES ... DEPS ... [QT]): a GoogleTest executable registered with ctest.
# QT tests run on Qt's offscreen platform with a private runtime directory.
function(zorbu_test name)
    cmake_parse_arguments(ARG "QT" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock zorbu_warnings)
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    if(ARG_QT)
        # The platform, a private runtime directory and no session bus are chosen by the
        # test mains (tests/support): gtest_discover_tests passes one variable only.
        target_link_libraries(${name} PRIVATE Qt6::Test)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "ZORBU_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp" TIMEOUT ${ARG_TIMEOUT}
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

# zorbu_write_include_map(FILE): writes, for every library and program of the project, its
# folder, the targets it links (directly, and what those pass on) and its sources, for
# scripts/check-includes. Call once at the end of the top CMakeLists.txt.
function(zorbu_collect_targets dir out)
    get_property(here DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub ${subdirs})
        zorbu_collect_targets(${sub} more)
        list(APPEND here ${more})
    endforeach()
    set(${out} ${here} PARENT_SCOPE)
endfunction()

function(zorbu_target_names out)
    set(names)
    foreach(item ${ARGN})
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        if(TARGET ${item})
            get_target_property(aliased ${item} ALIASED_TARGET)
            if(aliased)
                set(item ${aliased})
            endif()
            list(APPEND names ${item})
        endif()
    endforeach()
    set(${out} ${names} PARENT_SCOPE)
endfunction()

function(zorbu_write_include_map file)
    zorbu_collect_targets(${PROJECT_SOURCE_DIR} targets)
    set(text "")
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|INTERFACE_LIBRARY)$")
            continue()
        endif()
        get_target_property(dir ${target} SOURCE_DIR)
        file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${dir})
        string(APPEND text "T ${target} ${type} ${folder}\n")
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${target} LINK_LIBRARIES)
            zorbu_target_names(links ${links})
            string(REPLACE ";" " " links "${links}")
            string(APPEND text "L ${target} ${links}\n")
            get_target_property(sources ${target} SOURCES)
            set(mine "")
            foreach(source ${sources})
                if(NOT IS_ABSOLUTE ${source})
                    set(source ${dir}/${source})
                endif()
                if(EXISTS ${source} AND source MATCHES "^${PROJECT_SOURCE_DIR}/")
                    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${source})
                    string(APPEND mine " ${source}")
                endif()
            endforeach()
            string(APPEND text "S ${target}${mine}\n")
        endif()
        get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
        if(passed)
            set(public "")
            foreach(item ${passed})
                if(NOT item MATCHES "^\\$<LINK_ONLY:")
                    list(APPEND public ${item})
                endif()
            endforeach()
            zorbu_target_names(public ${public})
            string(REPLACE ";" " " public "${public}")
            string(APPEND text "I ${target} ${public}\n")
        endif()
    endforeach()
    file(WRITE ${file} "${text}")
endfunction()

# zorbu_strict_by_default([EXCEPT TARGET ...]): the strict warnings for every library and
# program defined in the project, however it was made (the helpers above or a bare
# add_executable), except the named ones. Each name on the list must still exist, so the
# list cannot keep a target that is gone. Call once at the end of the top CMakeLists.txt.
function(zorbu_strict_by_default)
    cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
    foreach(target ${ARG_EXCEPT})
        if(NOT TARGET ${target})
            message(FATAL_ERROR "strict warnings: the opt-out ${target} is not a target")
        endif()
    endforeach()
    zorbu_collect_targets(${PROJECT_SOURCE_DIR} targets)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
           AND NOT target IN_LIST ARG_EXCEPT)
            target_link_libraries(${target} PRIVATE zorbu_strict_warnings)
        endif()
    endforeach()
endfunction()

# zorbu_shown_text_sources(VAR): the sources whose texts the player sees, which the
# translation tools read: the windows, the controls' users and the command line's help.
function(zorbu_shown_text_sources out)
    set(files)
    foreach(dir game/window start scores/window notices windows/common app app/launch)
        file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp
             ${PROJECT_SOURCE_DIR}/${dir}/*.h)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()
