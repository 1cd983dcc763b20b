# Every dependency comes from Debian's packages, found through CMake configs or pkg-config.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(OpenGL REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# libzip's CMake config names tools Debian ships apart, so pkg-config finds it.
find_package(msgpack-cxx CONFIG QUIET)
if(NOT TARGET msgpack-cxx)
  find_package(msgpackc-cxx CONFIG REQUIRED NAMES msgpackc-cxx msgpack)
endif()
find_package(box2d CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)

pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(GLEW REQUIRED IMPORTED_TARGET glew)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(MOZJS REQUIRED IMPORTED_TARGET mozjs-102)

# SpiderMonkey's pkg-config file gives its headers as "-isystem DIR" among the
# other flags. FindPkgConfig moves such a directory into the include directories
# on a fresh configure, yet leaves it among the compile options when it reads the
# cached result, so every later configure would change the command line of each
# file that uses the library and rebuild it. Moving it here makes every configure
# write the same commands.
function(qv_isystem_flags_to_include_dirs target)
  get_target_property(options ${target} INTERFACE_COMPILE_OPTIONS)
  if(NOT options)
    return()
  endif()
  set(kept "")
  set(dirs "")
  set(next_is_dir FALSE)
  foreach(option IN LISTS options)
    if(next_is_dir)
      list(APPEND dirs "${option}")
      set(next_is_dir FALSE)
    elseif(option STREQUAL "-isystem")
      set(next_is_dir TRUE)
    elseif(option MATCHES "^-isystem(.+)$")
      list(APPEND dirs "${CMAKE_MATCH_1}")
    else()
      list(APPEND kept "${option}")
    endif()
  endforeach()
  if(dirs)
    set_property(TARGET ${target} APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${dirs})
    set_property(TARGET ${target} PROPERTY INTERFACE_COMPILE_OPTIONS "${kept}")
  endif()
endfunction()
foreach(target IN ITEMS PkgConfig::LIBZIP PkgConfig::GLEW PkgConfig::BULLET PkgConfig::MOZJS)
  qv_isystem_flags_to_include_dirs(${target})
endforeach()

if(TARGET msgpack-cxx)
  set(QV_MSGPACK msgpack-cxx)
else()
  set(QV_MSGPACK msgpackc-cxx)
endif()

# SpiderMonkey's stack roots link their own address into the engine context on
# purpose; GCC takes that for a dangling pointer in every file that roots values.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-Wno-dangling-pointer QV_HAS_WNO_DANGLING_POINTER)
set(QV_SCRIPT_WARNINGS "")
if(QV_HAS_WNO_DANGLING_POINTER)
  set(QV_SCRIPT_WARNINGS -Wno-dangling-pointer)
endif()
