# The launch benchmark's yardstick (a bare Qt window, linked with Qt Widgets only) and the
# programs the benchmark starts.
add_executable(nomvara-bare-window ${PROJECT_SOURCE_DIR}/bench/bare/bare_window.cpp)
target_link_libraries(nomvara-bare-window PRIVATE Qt6::Widgets)
if(TARGET nomvara-bench)
    add_dependencies(nomvara-bench nomvara-bare-window nomvara nomvara_webengine)
endif()
