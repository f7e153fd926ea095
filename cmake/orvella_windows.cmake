# The libraries of the windows: one static library per folder (ui/common,
# each ui/<area>, app), its sources found by glob, so a new file in the
# folder needs no change here; moc, uic and rcc run on them.

# orvella_windows_library(<target> [LINKS <library>...])
# The folder of the calling CMakeLists.txt, but a main.cpp, as <target>.
function(orvella_windows_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINKS")
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${target} STATIC ${sources})
  set_target_properties(${target} PROPERTIES AUTOMOC ON AUTOUIC ON AUTORCC ON)
  # CMake 3.25's Ninja build does not run moc again when the glob brings a
  # new header: when the file list changed, drop autogen's stamp so it runs.
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(before "")
  if(EXISTS ${list_file})
    file(READ ${list_file} before)
  endif()
  if(NOT before STREQUAL "${sources}")
    file(WRITE ${list_file} "${sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${arg_LINKS})
endfunction()

# orvella_ui_area(<area> [<other area>...] [LIBRARIES <library>...])
# The library orvella_ui_<area> of ui/<area>. It links ui/common (and with it
# the session, the services and the engine), the other areas named (the
# area's declared links: each only where one of its windows shows the other
# area's, with a comment saying which) and the libraries named.
# scripts/check-layers.sh reads the declared links from this call.
function(orvella_ui_area area)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LIBRARIES")
  set(links orvella_ui_common)
  foreach(other IN LISTS arg_UNPARSED_ARGUMENTS)
    list(APPEND links orvella_ui_${other})
  endforeach()
  orvella_windows_library(orvella_ui_${area} LINKS ${links} ${arg_LIBRARIES})
endfunction()
