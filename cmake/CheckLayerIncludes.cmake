# Fails when a file of a layer includes a folder of a higher layer, or climbs out
# of its folder with "../". Run by the build (see Layers.cmake) with
#   -DCONFIG=<file setting layer, files, allowed, forbidden> -DSTAMP=<file touched on success>
# An include belongs to the longest folder of `allowed` or `forbidden` it starts with;
# includes of anything else (the standard library, dependencies) are not checked.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/LongestFolder.cmake)
include(${CONFIG})

set(errors "")
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" path "${line}")
    qv_longest_folder("${path}" "${allowed};${forbidden}" folder)
    if(path MATCHES "^\\.\\./" OR (folder AND folder IN_LIST forbidden))
      string(APPEND errors "${file}: includes \"${path}\"\n")
    endif()
  endforeach()
endforeach()

if(errors)
  string(REPLACE ";" ", " below "${allowed}")
  message(FATAL_ERROR "Layer ${layer} may include only ${below}, but\n${errors}"
    "A lower layer that needs something from above gets it passed in.")
endif()
file(TOUCH ${STAMP})
