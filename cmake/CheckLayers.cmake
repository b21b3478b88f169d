# Each layer may include only the layers below it:
#   Engine   - nothing of ours but itself; Bullet in its sources only, never in a header
#   Game     - Engine
#   Platform - Engine
#   Bot      - Engine, Game (it plays through input, as a person does)
#   App      - Engine, Game, Platform, Bot
# Inside Game, the rule folders never include the presentation folders: the rules keep the state
# and raise events; panels, sounds, effects, animations and the debug and display aids read the
# state and listen. Every folder of Game is one or the other.
# Run as `cmake -DROOT=<tree> -P CheckLayers.cmake`; any include across a fence fails with its
# file and line. Quoted includes name their layer folder; a path climbing out with ".." does not
# slip past.
if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: pass -DROOT=<source tree>")
endif()

set(bullet "^(bullet/|Bullet[A-Za-z]*/|LinearMath/|bt[A-Za-z0-9_]*\\.h$)")
set(sdl "^(SDL2?/|SDL[A-Za-z0-9_]*\\.h$|GL/|GLES[0-9]*/|EGL/|KHR/)")
set(ours "^(Engine|Game|Platform|Bot|App|Tests|Bench)/")

set(allowed_Engine "Engine")
set(allowed_Game "Engine|Game")
set(allowed_Platform "Engine|Platform")
set(allowed_Bot "Engine|Game|Bot")
set(allowed_App "Engine|Game|Platform|Bot|App")

set(rules "Games|GameEvents|Levels|Characters|Inventory|Islands|Buildings|Weapons|Inputs|Enemy|Fogs|Flags|Settings")
set(presentation "Ui|Sounds|Vfxs|Animations|Debug|Display|Analytics")
# The crossings the game's design makes, "file|header|why"; any other include of a presentation
# folder from a rule folder fails.
set(rule_exceptions
  "Game/Buildings/BuildButton.cpp|Game/Ui/HideBuildingUi.h|a press on a build button slides every build button of the panel out of the way, its release slides them back: the button drives the panel sliders itself")

set(faults "")
file(GLOB game_folders LIST_DIRECTORIES true RELATIVE ${ROOT}/Game ${ROOT}/Game/*)
foreach(folder ${game_folders})
  if(IS_DIRECTORY ${ROOT}/Game/${folder} AND NOT folder MATCHES "^(${rules}|${presentation})$")
    list(APPEND faults "Game/${folder}: neither a rule nor a presentation folder (name it in CheckLayers.cmake)")
  endif()
endforeach()

# Why `file`'s include of `path` crosses the fence between rules and presentation, or nothing.
function(rule_crossing file path out)
  set(${out} "" PARENT_SCOPE)
  if(NOT file MATCHES "^Game/(${rules})/" OR NOT path MATCHES "^Game/(${presentation})/")
    return()
  endif()
  foreach(exception ${rule_exceptions})
    string(REPLACE "|" ";" parts "${exception}")
    list(GET parts 0 allowedFile)
    list(GET parts 1 allowedPath)
    if(file STREQUAL allowedFile AND path STREQUAL allowedPath)
      return()
    endif()
  endforeach()
  set(${out} "a rule folder may not include a presentation folder" PARENT_SCOPE)
endfunction()

foreach(layer Engine Game Platform Bot App)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    set(number 0)
    foreach(line ${lines})
      if(NOT line MATCHES "#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(quote ${CMAKE_MATCH_1})
      set(path ${CMAKE_MATCH_2})
      set(why "")
      if(path MATCHES "\\.\\.")
        set(why "climbs out of its folder")
      elseif(path MATCHES "${ours}")
        string(REGEX REPLACE "/.*" "" target ${path})
        if(NOT target MATCHES "^(${allowed_${layer}})$")
          string(REPLACE "|" ", " shown "${allowed_${layer}}")
          set(why "${layer} may include only ${shown}")
        else()
          rule_crossing(${file} ${path} why)
        endif()
      elseif(quote STREQUAL "\"")
        set(why "names no layer folder")
      elseif(path MATCHES "${bullet}")
        if(NOT layer STREQUAL "Engine")
          set(why "Bullet is the engine's own")
        elseif(file MATCHES "\\.h$")
          set(why "Bullet stays in the engine's sources, out of its headers")
        endif()
      elseif(path MATCHES "${sdl}" AND layer MATCHES "^(Engine|Game|Bot)$")
        set(why "SDL and OpenGL belong to Platform and App")
      endif()
      if(why)
        string(STRIP "${line}" shown)
        list(APPEND faults "${file}: ${shown}: ${why}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message("Layer fences crossed:\n${text}")
  list(LENGTH faults count)
  message(FATAL_ERROR "${count} include(s) cross a layer fence")
endif()
