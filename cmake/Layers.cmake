# The program's layers, lowest first. Each layer is one library that links only
# the layer below it, and the build fails when a file includes a folder of a
# higher layer (CheckLayerIncludes.cmake runs before the layer compiles).
#
# A layer owns the folders listed for it, spelled as includes spell them
# ("engine/..." from the source root, the player's folders from player/). A file
# belongs to the layer owning the longest folder that holds it, so
# script/api/ belongs to runtime while the other files of script/ belong to
# script.
set(QV_LAYERS engine base model app script runtime desktop)
set(QV_LAYER_FOLDERS_engine engine)
set(QV_LAYER_FOLDERS_base base)
set(QV_LAYER_FOLDERS_model model)
set(QV_LAYER_FOLDERS_app app)
set(QV_LAYER_FOLDERS_script script)
set(QV_LAYER_FOLDERS_runtime screens objects world3d components script/api)
set(QV_LAYER_FOLDERS_desktop desktop)

include(${CMAKE_CURRENT_LIST_DIR}/LongestFolder.cmake)

# The layer owning an include path such as "model/QVModel.h", or "" for none.
function(qv_layer_of path out)
  set(all "")
  foreach(layer IN LISTS QV_LAYERS)
    list(APPEND all ${QV_LAYER_FOLDERS_${layer}})
  endforeach()
  qv_longest_folder("${path}" "${all}" folder)
  set(owner "")
  foreach(layer IN LISTS QV_LAYERS)
    if(folder AND folder IN_LIST QV_LAYER_FOLDERS_${layer})
      set(owner ${layer})
    endif()
  endforeach()
  set(${out} ${owner} PARENT_SCOPE)
endfunction()

# Adds the library of a layer from the files under ROOT that it owns, linked to
# the layer below it and to the LINK libraries. A layer whose folders hold no
# source yet is an interface library, so the layers above link the same way.
# EXCLUDE names files (relative to ROOT) that stay out of the library.
function(qv_add_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ROOT" "LINK;EXCLUDE")
  set(files "")
  foreach(folder IN LISTS QV_LAYER_FOLDERS_${name})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${arg_ROOT}
      ${arg_ROOT}/${folder}/*.cpp ${arg_ROOT}/${folder}/*.h)
    foreach(file IN LISTS found)
      qv_layer_of(${file} owner)
      if(owner STREQUAL name AND NOT file IN_LIST arg_EXCLUDE)
        list(APPEND files ${arg_ROOT}/${file})
      endif()
    endforeach()
  endforeach()
  list(FILTER files EXCLUDE REGEX "^$")
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")

  list(FIND QV_LAYERS ${name} rank)
  set(below "")
  if(rank GREATER 0)
    math(EXPR below_rank "${rank} - 1")
    list(GET QV_LAYERS ${below_rank} below)
  endif()

  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${arg_ROOT})
    target_compile_options(${name} PRIVATE ${QV_WARNINGS})
    target_precompile_headers(${name} PRIVATE ${QV_PRECOMPILED_HEADERS})
    target_link_libraries(${name} PUBLIC ${below} ${arg_LINK})
    qv_check_layer_includes(${name} "${files}")
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${below} ${arg_LINK})
  endif()
endfunction()

# Runs the include check of a layer over its files before the layer compiles.
function(qv_check_layer_includes name files)
  set(allowed "")
  set(forbidden "")
  set(list_name allowed)
  foreach(layer IN LISTS QV_LAYERS)
    list(APPEND ${list_name} ${QV_LAYER_FOLDERS_${layer}})
    if(layer STREQUAL name)
      set(list_name forbidden)
    endif()
  endforeach()
  set(config ${CMAKE_BINARY_DIR}/layers/${name}.cmake)
  set(stamp ${CMAKE_BINARY_DIR}/layers/${name}.checked)
  file(CONFIGURE OUTPUT ${config} CONTENT
    "set(layer ${name})\nset(files \"${files}\")\nset(allowed \"${allowed}\")\nset(forbidden \"${forbidden}\")\n")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DCONFIG=${config} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
    DEPENDS ${files} ${config} ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
            ${PROJECT_SOURCE_DIR}/cmake/LongestFolder.cmake
    COMMENT "Checking the includes of layer ${name}"
    VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()
