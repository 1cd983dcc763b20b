# AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer, without
# recovery, over all of the code or over the guarded part of it:
#   QV_SANITIZE=OFF      none.
#   QV_SANITIZE=GUARDED  the code that reads outside input or owns memory that
#                        outlives a call (QV_GUARDED_PATHS); every program links the
#                        sanitizers' runtime, so the guarded code is checked wherever
#                        it runs, in every test and every headless player, and every
#                        process gets the leak check. What CI builds. The guarded
#                        code is also compiled as it ships, for the programs that
#                        must run without the sanitizers (qv_add_plain_program).
#   QV_SANITIZE=ALL      every target.
# ON, the old spelling, means ALL.
set(QV_SANITIZE OFF CACHE STRING "Sanitizers: OFF, GUARDED or ALL")
set_property(CACHE QV_SANITIZE PROPERTY STRINGS OFF GUARDED ALL)
string(TOUPPER "${QV_SANITIZE}" QV_SANITIZE_MODE)
if(QV_SANITIZE_MODE STREQUAL "ON" OR QV_SANITIZE_MODE STREQUAL "TRUE" OR QV_SANITIZE_MODE STREQUAL "1")
  set(QV_SANITIZE_MODE ALL)
elseif(QV_SANITIZE_MODE STREQUAL "FALSE" OR QV_SANITIZE_MODE STREQUAL "0" OR QV_SANITIZE_MODE STREQUAL "")
  set(QV_SANITIZE_MODE OFF)
endif()
if(NOT QV_SANITIZE_MODE MATCHES "^(OFF|GUARDED|ALL)$")
  message(FATAL_ERROR "QV_SANITIZE must be OFF, GUARDED or ALL, not '${QV_SANITIZE}'")
endif()

# Source paths (from the source root) whose files GUARDED instruments: the record
# decoder, loading, the archive reader and the key table (model), the store and the
# progress kept in it (UserDefault, app), the script runtime and the script API,
# the helpers they all use (base), and every reader of the files a game comes
# with: the file access itself, images, the icon, sounds and music, sprite sheets,
# bitmap fonts, meshes (.obj, .c3t/.c3b, the packed meshes), 3D animations,
# particle scripts and shaders. The tests' own code is not instrumented: it calls
# the guarded code, which checks itself. The tests of the guarded code
# (QV_GUARDED_TEST_PATHS) are told so by QV_SANITIZED (tests/support/Sanitized.h)
# and get a leak check each.
set(QV_GUARDED_PATHS
  engine/platform/UserDefault engine/platform/FileUtils
  engine/renderer/Image engine/audio/AudioEngine engine/audio/SimpleAudioEngine
  engine/2d/SpriteFrameCache engine/2d/BMFontConfiguration
  engine/3d/ObjReader engine/3d/Bundle3D engine/3d/ParticleScript engine/3d/PUParticleEffect
  engine/3d/PUParticleSystem3D
  player/base/ player/model/ player/app/ player/script/
  player/desktop/QVIcoImage player/world3d/QVPackMeshReader player/world3d/QVAnimation3D
  player/world3d/render/QVShaderSource)
set(QV_GUARDED_TEST_PATHS
  tests/engine/platform/UserDefault tests/engine/platform/FileUtils
  tests/engine/renderer/TextureTest tests/engine/audio/
  tests/engine/2d/SpriteFrameCache tests/engine/2d/BMFontConfiguration
  tests/engine/3d/ObjReader tests/engine/3d/Sprite3DTest tests/engine/3d/PUParticleSystem3D
  tests/base/ tests/model/ tests/app/ tests/script/
  tests/desktop/QVIcoImage tests/world3d/QVPackMeshReader tests/world3d/QVAnimation3D
  tests/world3d/render/QVShaderSource)

set(QV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
if(NOT QV_SANITIZE_MODE STREQUAL "OFF")
  # Every program but the plain ones (QV_PLAIN, see qv_add_plain_program).
  set(sanitized $<NOT:$<BOOL:$<TARGET_PROPERTY:QV_PLAIN>>>)
  foreach(flag IN LISTS QV_SANITIZER_FLAGS)
    add_link_options($<${sanitized}:${flag}>)
  endforeach()
  # A position-independent program spends much of its start relocating the
  # sanitizers' tables.
  add_link_options($<$<AND:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>,${sanitized}>:-no-pie>)
endif()
if(QV_SANITIZE_MODE STREQUAL "ALL")
  add_compile_options(${QV_SANITIZER_FLAGS})
endif()

function(qv_is_guarded source paths out)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
  set(guarded FALSE)
  foreach(prefix IN LISTS paths)
    string(FIND "${relative}" "${prefix}" at)
    if(at EQUAL 0)
      set(guarded TRUE)
    endif()
  endforeach()
  set(${out} ${guarded} PARENT_SCOPE)
endfunction()

# An object library NAME of the SOURCES, with the settings of TARGET.
function(qv_objects_like name target)
  add_library(${name} OBJECT ${ARGN})
  foreach(property INCLUDE_DIRECTORIES COMPILE_OPTIONS COMPILE_DEFINITIONS LINK_LIBRARIES
                   PRECOMPILE_HEADERS UNITY_BUILD UNITY_BUILD_MODE)
    get_target_property(value ${target} ${property})
    if(value)
      set_property(TARGET ${name} PROPERTY ${property} "${value}")
    endif()
  endforeach()
  get_target_property(dependencies ${target} MANUALLY_ADDED_DEPENDENCIES)
  if(dependencies)
    add_dependencies(${name} ${dependencies})
  endif()
endfunction()

# Under GUARDED, instruments the target's guarded sources, or with TESTS defines
# QV_SANITIZED=1 for the target's tests of guarded code. A target whose sources
# are all guarded is changed whole; otherwise its guarded sources move to an
# object library of the same settings (a source with options of its own would
# leave its batch), whose objects the target takes in. The guarded sources are
# compiled once more as they ship, into ${target}_plain, for the plain programs.
# Call it once the target's settings are complete.
function(qv_sanitize_guarded target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  if(NOT QV_SANITIZE_MODE STREQUAL "GUARDED")
    return()
  endif()
  if(ARG_TESTS)
    set(paths ${QV_GUARDED_TEST_PATHS})
    set(change target_compile_definitions)
    set(settings QV_SANITIZED=1)
  else()
    set(paths ${QV_GUARDED_PATHS})
    set(change target_compile_options)
    set(settings ${QV_SANITIZER_FLAGS})
  endif()
  get_target_property(sources ${target} SOURCES)
  set(guarded_sources "")
  set(other_sources "")
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      list(APPEND other_sources ${source})
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    qv_is_guarded(${path} "${paths}" guarded)
    if(guarded)
      list(APPEND guarded_sources ${source})
    else()
      list(APPEND other_sources ${source})
    endif()
  endforeach()
  if(NOT guarded_sources)
    return()
  endif()
  if(NOT ARG_TESTS)
    # Built only for a plain program.
    qv_objects_like(${target}_plain ${target} ${guarded_sources})
    set_target_properties(${target}_plain PROPERTIES EXCLUDE_FROM_ALL ON)
    set_property(GLOBAL APPEND PROPERTY QV_PLAIN_OBJECTS ${target}_plain)
  endif()
  if(NOT other_sources MATCHES "\\.(c|cpp|cc|cxx)(;|$)")
    cmake_language(CALL ${change} ${target} PRIVATE ${settings})
    return()
  endif()

  set(objects ${target}_guarded)
  qv_objects_like(${objects} ${target} ${guarded_sources})
  cmake_language(CALL ${change} ${objects} PRIVATE ${settings})
  set_property(TARGET ${target} PROPERTY SOURCES ${other_sources})
  target_sources(${target} PRIVATE $<TARGET_OBJECTS:${objects}>)
endfunction()

# Under GUARDED, adds a program that runs without the sanitizers, as the code
# ships: the plain twins of every guarded source stand first on its link line,
# so that the linker takes no instrumented object out of the libraries, which
# give it the rest. Arguments as add_executable's.
function(qv_add_plain_program name)
  add_executable(${name} ${ARGN})
  get_property(plain GLOBAL PROPERTY QV_PLAIN_OBJECTS)
  foreach(objects IN LISTS plain)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:${objects}>)
  endforeach()
  set_target_properties(${name} PROPERTIES QV_PLAIN ON)
endfunction()
