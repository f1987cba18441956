# Fails when an include points the wrong way. Run as: cmake -P cmake/CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)

# Pairs of patterns: a file, and what it may include of the project. The first that matches the file holds.
set(below_game "Engine/|Rules/")
set(framework "Classes/Games/([^/]+$|Panels/|Wins/)")
set(features "Classes/(Core|Widgets|Lobby|Rooms|TopBar|Store|Bonuses|Jackpot|Tournaments|Social)/")
set(rules
    "Rules/"           "Rules/"
    "Wire/"            "Wire/"
    "Engine/"          "Engine/"
    "Server/"          "Server/|Rules/|Wire/|Engine/Base/Json.h"
    "Classes/Core/"    "Classes/Core/|Wire/RequestText.h|${below_game}"
    "Classes/Widgets/" "Classes/(Core|Widgets)/|${below_game}"
    "Classes/App/"     "Classes/|${below_game}"
    "${framework}"     "${framework}|${features}|${below_game}"
    "Classes/"         "Classes/Games/|${features}|${below_game}"
    "Host/Main.cpp"    "Host/|Classes/|Server/PracticeServer.h|Tools/Pilot/ButtonMap.h|Wire/|${below_game}"
    "Host/"            "Host/|Classes/|Server/PracticeServer.h|Wire/|${below_game}"
    "Tools/Bake/"      "Tools/Bake/|Rules/|Engine/Base/"
    "Tools/Pilot/"     "Tools/Pilot/|Host/|Classes/|Server/|Wire/|${below_game}")

function(allowed_in file result)
    set(rest ${rules})
    while(rest)
        list(POP_FRONT rest pattern allowed)
        if(file MATCHES "^(${pattern})")
            set(${result} "${allowed}" PARENT_SCOPE)
            return()
        endif()
    endwhile()
    message(SEND_ERROR "${file} lies in a folder without a rule")
endfunction()

foreach(folder Rules Wire Engine Server Classes Host Tools)
    file(GLOB_RECURSE files RELATIVE "${root}" "${root}/${folder}/*.h" "${root}/${folder}/*.cpp")
    foreach(file IN LISTS files)
        allowed_in(${file} allowed)
        file(STRINGS "${root}/${file}" lines REGEX "^#include ")
        foreach(line IN LISTS lines)
            if(line MATCHES "\"(.+)\"")
                set(header ${CMAKE_MATCH_1})
                if(NOT header MATCHES "^(${allowed})")
                    message(SEND_ERROR "${file} may not include ${header}")
                endif()
            elseif(line MATCHES "<(SDL|curl)" AND NOT file MATCHES "^(Engine|Host)/.*\\.cpp$")
                message(SEND_ERROR "${file}: SDL and curl belong in the sources of Engine/ and Host/")
            endif()
        endforeach()
    endforeach()
endforeach()
