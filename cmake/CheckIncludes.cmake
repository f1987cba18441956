# Fails when an include points the wrong way. Run as: cmake -P cmake/CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)

# Pairs of patterns: a file, and what it may include of the project. The first that matches the file holds.
set(below_game "Engine/|Rules/")
set(framework "Classes/Games/([^/]+$|Panels/|Wins/)")
set(features "Lobby|Rooms|TopBar|Store|Bonuses|Jackpot|Tournaments|Social")
set(layers "Classes/(Core|Widgets)/|${below_game}")
set(rules
    "Rules/"           "Rules/"
    "Wire/"            "Wire/"
    "Engine/"          "Engine/"
    "Server/"          "Server/|Rules/|Wire/|Engine/Base/Json.h"
    "Classes/Core/"    "Classes/Core/|Wire/RequestText.h|${below_game}"
    "Classes/Widgets/" "${layers}"
    "Classes/App/"     "Classes/|${below_game}"
    "${framework}"     "${framework}|${layers}"
    "Classes/Games/"   "Classes/Games/|${layers}"
    "Classes/(${features})/" "${layers}"
    "Host/"            "Host/|Classes/|Server/PracticeServer.h|Wire/|${below_game}"
    "Tools/Bake/"      "Tools/Bake/|Rules/|Engine/Base/|Engine/Graphics/PackedPixels.h"
    "Tools/Pilot/"     "Tools/Pilot/|Host/|Classes/|Server/|Wire/|${below_game}")

# A feature or the framework opens another feature by layout path or by event. It includes that feature's header
# only to set the fields of what it opens, or to drive what its own layout embeds: each such include is named here,
# with its reason, and any other fails.
set(sideways
    # Setting the fields of what it opens.
    "Classes/Lobby/PopupChain.cpp"               "Classes/Store/ChipPlansCollect.h"
    "Classes/Lobby/LoadingScene.cpp"             "Classes/Jackpot/VorpaJackpotWheel.h"
    "Classes/Bonuses/PlayDailyWin.cpp"           "Classes/Social/ShareDailyStamp.h"
    "Classes/Games/Wins/BigWin.cpp"              "Classes/Social/StickerPopup.h"
    "Classes/Games/JackpotSharePopup.cpp"        "Classes/Social/StickerPopup.h"
    "Classes/Games/DovedUrudOdoda/DovedUrudOdodaJackpot.cpp" "Classes/Social/StickerPopup.h"
    "Classes/Games/VorpaHitStars/VorpaHitStarsJackpotPopup.cpp" "Classes/Social/StickerPopup.h"
    "Classes/Games/DuveroveruzOrera/DuveroveruzOreraPopups.cpp" "Classes/Social/StickerPopup.h"
    "Classes/Tournaments/TournamentCollectPopup.cpp" "Classes/Social/StickerPopup.h"
    "Classes/TopBar/TopMenu.cpp"                 "Classes/Jackpot/VorpaJackpotWheel.h"
    # The loading scene opens a machine through the table of factories that App fills.
    "Classes/Lobby/LoadingScene.cpp"             "Classes/Games/MachineScenes.h"
    # The top bar drives the parts that its layout embeds: the jackpot's head popup and notice, and the level-up box.
    "Classes/TopBar/TopMenu.cpp"                 "Classes/Jackpot/HeadPopup.h"
    "Classes/TopBar/TopMenu.cpp"                 "Classes/Jackpot/SlideNotification.h"
    "Classes/TopBar/TopMenu.cpp"                 "Classes/Games/Wins/LevelUp.h")

function(allowed_sideways file header result)
    set(rest ${sideways})
    while(rest)
        list(POP_FRONT rest from to)
        if(file STREQUAL from AND header STREQUAL to)
            set_property(GLOBAL APPEND PROPERTY sideways_used "${from}>${to}")
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
    endwhile()
    set(${result} FALSE PARENT_SCOPE)
endfunction()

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
        # A feature's own folder.
        if(file MATCHES "^Classes/(${features})/")
            string(APPEND allowed "|Classes/${CMAKE_MATCH_1}/")
        endif()
        file(STRINGS "${root}/${file}" lines REGEX "^#include ")
        foreach(line IN LISTS lines)
            if(line MATCHES "\"(.+)\"")
                set(header ${CMAKE_MATCH_1})
                allowed_sideways(${file} ${header} sideways_allowed)
                if(NOT header MATCHES "^(${allowed})" AND NOT sideways_allowed)
                    message(SEND_ERROR "${file} may not include ${header}")
                endif()
            elseif(line MATCHES "<(SDL|curl)" AND NOT file MATCHES "^(Engine|Host)/.*\\.cpp$")
                message(SEND_ERROR "${file}: SDL and curl belong in the sources of Engine/ and Host/")
            endif()
        endforeach()
    endforeach()
endforeach()

# A named include that is gone leaves the list, so that nothing new can take its place unseen.
get_property(used GLOBAL PROPERTY sideways_used)
set(rest ${sideways})
while(rest)
    list(POP_FRONT rest from to)
    if(NOT "${from}>${to}" IN_LIST used)
        message(SEND_ERROR "${from} no longer includes ${to}: take the pair out of the list")
    endif()
endwhile()
