# Batch (unity) builds whose batches never change when files come and go.
# A source joins the batch named after its top folder below ROOT and a bucket drawn
# from a hash of its own path, so adding a file never moves another file into a new
# batch: a name clash can only appear between the new file and its batch mates.
# File-local names must still be unique within a batch. ALONE lists sources (paths
# below ROOT, or folders ending in "/") that compile on their own: files whose
# file-local helpers share names with a batch mate's.
function(qv_unity_groups target)
  cmake_parse_arguments(ARG "" "ROOT;BUCKETS" "ALONE" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    file(RELATIVE_PATH relative ${ARG_ROOT} ${source})
    # Sources outside ROOT, such as generated ones, compile on their own.
    string(FIND "${relative}" "../" outside)
    set(alone FALSE)
    if(outside EQUAL 0)
      set(alone TRUE)
    endif()
    foreach(pattern IN LISTS ARG_ALONE)
      string(FIND "${relative}" "${pattern}" at)
      if(relative STREQUAL pattern OR (pattern MATCHES "/$" AND at EQUAL 0))
        set(alone TRUE)
      endif()
    endforeach()
    if(alone)
      set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      continue()
    endif()
    set(top "top")
    if(relative MATCHES "/")
      string(REGEX REPLACE "/.*" "" top ${relative})
    endif()
    string(MD5 hash ${relative})
    string(SUBSTRING ${hash} 0 4 prefix)
    math(EXPR bucket "0x${prefix} % ${ARG_BUCKETS}")
    set_source_files_properties(${source} TARGET_DIRECTORY ${target}
      PROPERTIES UNITY_GROUP "${top}_${bucket}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
