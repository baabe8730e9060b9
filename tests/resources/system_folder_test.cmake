# Runs system_folder.cmake against a made-up icon theme, then with no theme.
#
#   cmake -DSCRIPT=<system_folder.cmake> -DSOURCE=<resources>/system -DWORK=<scratch>
#         -P system_folder_test.cmake
cmake_minimum_required(VERSION 3.25)

set(theme "${WORK}/theme")
set(system "${WORK}/system")
file(REMOVE_RECURSE "${WORK}")

function(picture path)
  get_filename_component(folder "${theme}/${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(WRITE "${theme}/${path}" "${path}")
endfunction()
picture(48x48/apps/alpha.png)
picture(48x48/apps/pokopoko95.png)
picture(48x48/apps/0.png)  # would sort before the folder picture
picture(48x48/apps/readme.txt)
picture(scalable/apps/alpha.svg)  # alpha is taken at 48x48 already
picture(scalable/apps/beta.svg)
picture(scalable/apps/gamma.svgz)
picture(scalable/apps/pokopoko95.svg)
file(CREATE_LINK "${theme}/missing.png" "${theme}/48x48/apps/dangling.png" SYMBOLIC)
# Left from an earlier run.
file(WRITE "${system}/shell32.dll/zz-stale.png" "")
file(WRITE "${system}/cool.dll/00-stale.png" "")

function(make_system source theme_root)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE=${source}" "-DTHEME=${theme_root}"
            "-DDESTINATION=${system}" -P "${SCRIPT}"
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  set(result ${result} PARENT_SCOPE)
endfunction()

function(names folder out)
  file(GLOB paths LIST_DIRECTORIES true "${folder}/*")
  set(found)
  foreach(path IN LISTS paths)
    get_filename_component(name "${path}" NAME)
    list(APPEND found "${name}")
  endforeach()
  list(SORT found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(expect what actual expected)
  if(NOT "${actual}" STREQUAL "${expected}")
    message(FATAL_ERROR "${what}:\n  got      ${actual}\n  expected ${expected}")
  endif()
endfunction()

function(expect_copies library kind)
  names("${SOURCE}/${kind}" own)
  foreach(name IN LISTS own)
    execute_process(
      COMMAND "${CMAKE_COMMAND}" -E compare_files "${SOURCE}/${kind}/${name}"
              "${system}/${library}/${name}"
      RESULT_VARIABLE different)
    expect("${library}/${name} is a copy of ${kind}/${name}" "${different}" 0)
  endforeach()
endfunction()

# With a theme: the folder picture, then links to the theme's icons by name.
make_system("${SOURCE}" "${theme}")
expect("result with a theme" "${result}" 0)
names("${SOURCE}/cool" cool_names)
names("${system}/cool.dll" made)
expect("cool.dll" "${made}" "${cool_names}")
expect_copies(cool.dll cool)
names("${system}/shell32.dll" made)
expect("shell32.dll" "${made}" "000-folder.png;alpha.png;beta.svg;gamma.svgz")
expect_copies(shell32.dll shell32)
file(READ_SYMLINK "${system}/shell32.dll/alpha.png" target)
expect("alpha.png points at" "${target}" "${theme}/48x48/apps/alpha.png")
file(READ_SYMLINK "${system}/shell32.dll/gamma.svgz" target)
expect("gamma.svgz points at" "${target}" "${theme}/scalable/apps/gamma.svgz")

# No theme: the folder picture and our stand-ins, the old links gone and
# what they pointed at left alone.
make_system("${SOURCE}" "${WORK}/no-theme")
expect("result without a theme" "${result}" 0)
names("${SOURCE}/shell32-fallback" stand_ins)
names("${system}/shell32.dll" made)
expect("shell32.dll without a theme" "${made}" "000-folder.png;${stand_ins}")
expect_copies(shell32.dll shell32-fallback)
if(NOT EXISTS "${theme}/48x48/apps/alpha.png")
  message(FATAL_ERROR "clearing shell32.dll removed the theme's alpha.png")
endif()

# Pictures missing from the source are an error, not empty libraries.
make_system("${WORK}/nowhere" "${theme}")
if(result EQUAL 0)
  message(FATAL_ERROR "a source without pictures was taken")
endif()
