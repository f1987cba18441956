set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# The settings let checkouts in different folders share one cache, precompiled headers included.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    # Each segment starts on a page of its own: otherwise this mold can start the read-only part after relocation a
    # few bytes before a page that no segment maps, and the loader refuses the program.
    add_link_options(-fuse-ld=mold -Wl,-z,separate-loadable-segments)
endif()

add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(VORPA_CHECKED)
    add_compile_options(-Werror)
endif()
include_directories(${PROJECT_SOURCE_DIR})

# Puts a target, and whatever links it, under the sanitizers in a checked build, and in a fuzz build under those of
# the fuzz targets, with the coverage that guides them. The baker, which every build waits for, stays clear of both.
function(vorpa_sanitize target)
    if(VORPA_CHECKED)
        set(flags -fsanitize=address,undefined -fno-sanitize-recover=all)
        target_compile_options(${target} PUBLIC ${flags} -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
        target_link_options(${target} PUBLIC ${flags})
    elseif(VORPA_FUZZ)
        target_compile_options(${target} PUBLIC -fsanitize=fuzzer-no-link,address,undefined
            -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()

# Optimises a target in a checked build too, because the tests spend their time in it.
function(vorpa_hot target)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
endfunction()

function(vorpa_precompile target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <array> <filesystem> <functional> <map> <memory> <optional> <random> <span> <string> <vector>
        <fmt/format.h> <nlohmann/json.hpp> ${ARGN})
endfunction()

# A static library of every source below the current folder, apart from the programs' entry points (*Main.cpp).
function(vorpa_library target)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp *.h)
    list(FILTER sources EXCLUDE REGEX "Main\\.cpp$")
    add_library(${target} STATIC ${sources} ${PROJECT_SOURCE_DIR}/Rules/Chips.h)
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()
