# Test programs and their libraries.

# The library that owns each source folder a test may include from.
set(nomvara_lib_app nomvara_app)
set(nomvara_lib_home nomvara_home)
set(nomvara_lib_plan nomvara_plan)
set(nomvara_lib_record nomvara_record)
set(nomvara_lib_account nomvara_account)
set(nomvara_lib_core nomvara_core)
set(nomvara_lib_platform/ui nomvara_platform_ui)
set(nomvara_lib_platform/services nomvara_platform_services)

# The libraries the given files need, read from their quoted includes; includes of other test
# fixtures are followed, and an area whose fixtures are compiled brings its fixture library.
function(nomvara_needed_libraries out)
    set(libs)
    set(queue ${ARGN})
    set(seen)
    while(queue)
        list(POP_FRONT queue file)
        if(file IN_LIST seen OR NOT EXISTS ${file})
            continue()
        endif()
        list(APPEND seen ${file})
        # A test edited to include another folder must be linked again: re-read it on change.
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
        get_filename_component(dir ${file} DIRECTORY)
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line ${lines})
            if(NOT line MATCHES "\"([^\"]+)\"")
                continue()
            endif()
            set(inc ${CMAKE_MATCH_1})
            if(inc MATCHES "^(platform/ui|platform/services|app|home|plan|record|account|core)/")
                list(APPEND libs ${nomvara_lib_${CMAKE_MATCH_1}})
            elseif(inc MATCHES "^tests/([^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "support")
                list(APPEND queue ${PROJECT_SOURCE_DIR}/${inc})
                if(TARGET nomvara_tests_${CMAKE_MATCH_1} AND NOT dir STREQUAL "${PROJECT_SOURCE_DIR}/tests/${CMAKE_MATCH_1}")
                    list(APPEND libs nomvara_tests_${CMAKE_MATCH_1})
                endif()
            elseif(NOT inc MATCHES "/")
                list(APPEND queue ${dir}/${inc})
            endif()
        endforeach()
    endwhile()
    list(REMOVE_DUPLICATES libs)
    set(${out} ${libs} PARENT_SCOPE)
endfunction()

set(NOMVARA_TEST_ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen"
    "QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu"
    "QTWEBENGINE_DISABLE_SANDBOX=1"
    "NOMVARA_TESTING=1")
if(NOMVARA_SANITIZE)
    set(supp ${PROJECT_SOURCE_DIR}/cmake/sanitizers)
    list(APPEND NOMVARA_TEST_ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1"
        "LSAN_OPTIONS=suppressions=${supp}/lsan.supp:print_suppressions=0"
        "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=${supp}/ubsan.supp")
endif()

# tests/<area>: a fixture library when the area has fixtures, then one program per tst_*.cpp.
function(nomvara_test_area area)
    set(area_dir ${PROJECT_SOURCE_DIR}/tests/${area})
    file(GLOB area_tests CONFIGURE_DEPENDS ${area_dir}/tst_*.cpp)
    file(GLOB area_common CONFIGURE_DEPENDS ${area_dir}/*.cpp ${area_dir}/*.h)
    list(FILTER area_common EXCLUDE REGEX ".*/tst_[^/]*\\.cpp$")
    if(NOT area_tests)
        return()
    endif()

    set(fixtures nomvara_tests_${area})
    set(compiled FALSE)
    foreach(f ${area_common})
        file(STRINGS ${f} qobject REGEX "Q_OBJECT")
        if(f MATCHES "\\.cpp$" OR qobject)
            set(compiled TRUE)
        endif()
    endforeach()
    nomvara_needed_libraries(fixture_libs ${area_common})
    if(compiled)
        add_library(${fixtures} STATIC ${area_common})
        target_link_libraries(${fixtures} PUBLIC nomvara_testsupport ${fixture_libs})
        nomvara_pch(${fixtures} tests)
    else()
        add_library(${fixtures} INTERFACE)
        target_link_libraries(${fixtures} INTERFACE nomvara_testsupport ${fixture_libs})
    endif()

    foreach(test_src ${area_tests})
        get_filename_component(test_name ${test_src} NAME_WE)
        set(exe ${area}_${test_name})
        nomvara_needed_libraries(libs ${test_src})
        add_executable(${exe} ${test_src})
        target_link_libraries(${exe} PRIVATE ${fixtures} ${libs})
        nomvara_pch(${exe} tests)
        add_test(NAME ${exe} COMMAND ${exe})
        set_tests_properties(${exe} PROPERTIES TIMEOUT 300 ENVIRONMENT
            "${NOMVARA_TEST_ENVIRONMENT};NOMVARA_HOME=${PROJECT_BINARY_DIR}/testhome/${exe}")
    endforeach()
endfunction()
