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
