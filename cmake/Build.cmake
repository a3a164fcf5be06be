# How the build is made cheap: a faster linker, precompiled headers shared per family, and the
# sanitizer and fuzzing variants of the same build.

# lld links the large test programs several times faster than the default linker.
find_program(NOMVARA_LLD NAMES ld.lld ld.lld-14)
if(NOMVARA_LLD)
    add_link_options(-fuse-ld=lld)
endif()

option(NOMVARA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(NOMVARA_FUZZ "Also build the fuzz targets of fuzz/ (needs clang)" OFF)
if(NOMVARA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "NOMVARA_FUZZ needs clang (libFuzzer): configure with CXX=clang++-14")
    endif()
    # The fuzz targets link the same library objects as the sanitizer suite: everything gets the
    # sanitizers and the fuzzer's coverage hooks, only fuzz/ links the fuzzer's main.
    set(NOMVARA_SANITIZE ON)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(NOMVARA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # The vptr check needs the type information of every class it meets. Qt is built with hidden
    # symbols, so its internal classes (the accessible interfaces of its widgets, the Qt Quick
    # items inside the web view) are unknown to it and every call on them is reported.
    add_compile_options(-fno-sanitize=vptr)
    # -O1 keeps the reports exact and compiles faster; stack traces need line numbers only.
    add_compile_options(-O1)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        add_compile_options(-gline-tables-only)
    else()
        add_compile_options(-g1)
    endif()
endif()

# A PCH that cannot be used is silently replaced by the header text: say so instead.
add_compile_options(-Winvalid-pch)

# Precompiled headers: one per family, built by the family's first target and reused by the rest
# (a reused header needs the same compile flags, which holds within a family).
set(NOMVARA_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)
function(nomvara_pch target family)
    get_property(owner GLOBAL PROPERTY NOMVARA_PCH_OWNER_${family})
    if(owner)
        target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
        target_precompile_headers(${target} PRIVATE ${NOMVARA_PCH_DIR}/${family}.h)
        set_property(GLOBAL PROPERTY NOMVARA_PCH_OWNER_${family} ${target})
    endif()
endfunction()

# A program whose own file includes its moc output has an empty mocs_compilation.cpp; loading the
# PCH for it costs more than a second, so it goes without.
function(nomvara_skip_pch_for_empty_mocs target)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                                TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
