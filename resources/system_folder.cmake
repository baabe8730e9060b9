# Makes the program's system folder: its two icon libraries, each a folder of
# pictures that the program reads in byte order of their names.
#
#   cmake -DSOURCE=<resources>/system -DDESTINATION=<data folder>/system
#         [-DTHEME=/usr/share/icons/hicolor] -P system_folder.cmake
#
# cool.dll holds copies of our own pictures. shell32.dll opens with our folder
# picture (icon 0, which dropped folders take), then links to the application
# icons of the icon theme on this machine, or our stand-ins where it has none.
# Both libraries are made afresh on each run, so that icons gone from the
# theme leave no dangling links behind.
cmake_minimum_required(VERSION 3.25)

foreach(required SOURCE DESTINATION)
  if(NOT ${required})
    message(FATAL_ERROR "system_folder.cmake needs -D${required}=<folder>")
  endif()
endforeach()
if(NOT DEFINED THEME)
  set(THEME /usr/share/icons/hicolor)
endif()
get_filename_component(THEME "${THEME}" ABSOLUTE)

# Our pictures of one kind, sorted; an empty kind means a wrong SOURCE.
function(own_pictures kind out)
  file(GLOB pictures LIST_DIRECTORIES false "${SOURCE}/${kind}/*.png")
  if(NOT pictures)
    message(FATAL_ERROR "system_folder.cmake: no pictures in ${SOURCE}/${kind}")
  endif()
  list(SORT pictures)
  set(${out} ${pictures} PARENT_SCOPE)
endfunction()

set(cool "${DESTINATION}/cool.dll")
set(shell "${DESTINATION}/shell32.dll")
# Removing a folder removes the links in it, never what they point to.
file(REMOVE_RECURSE "${cool}" "${shell}")
file(MAKE_DIRECTORY "${cool}" "${shell}")

own_pictures(cool cool_pictures)
file(COPY ${cool_pictures} DESTINATION "${cool}")

own_pictures(shell32 leading)
file(COPY ${leading} DESTINATION "${shell}")
list(GET leading -1 last_leading)
get_filename_component(last_leading "${last_leading}" NAME)

# The theme's icons keep their file names. A name that would sort before ours
# would push the folder picture off icon 0, so it is left out; so are our own
# icon and an icon already taken at another size.
set(taken pokopoko95)
set(linked 0)
foreach(pattern 48x48/apps/*.png scalable/apps/*.svg scalable/apps/*.svgz)
  file(GLOB icons LIST_DIRECTORIES false "${THEME}/${pattern}")
  list(SORT icons)
  foreach(icon IN LISTS icons)
    get_filename_component(file "${icon}" NAME)
    get_filename_component(name "${icon}" NAME_WLE)
    if(NOT EXISTS "${icon}" OR name IN_LIST taken OR NOT file STRGREATER last_leading)
      continue()
    endif()
    list(APPEND taken "${name}")
    file(CREATE_LINK "${icon}" "${shell}/${file}" SYMBOLIC)
    math(EXPR linked "${linked} + 1")
  endforeach()
endforeach()

if(linked EQUAL 0)
  own_pictures(shell32-fallback stand_ins)
  file(COPY ${stand_ins} DESTINATION "${shell}")
endif()
