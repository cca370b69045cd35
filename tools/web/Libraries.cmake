# The web build's libraries: the prefix tools/web/build-deps made (BQ_WEB_DEPS), under the
# same target names the desktop build gets from find_package, so the engine, the game and
# the app link the same way on both.
if(NOT BQ_WEB_DEPS OR NOT EXISTS "${BQ_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "The web build needs its libraries: tools/web/build-deps PREFIX WORK, then "
                      "-DBQ_WEB_DEPS=PREFIX (./run web does both)")
endif()

function(bq_web_library target)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;USES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(includes "${BQ_WEB_DEPS}/include")
  foreach(dir IN LISTS arg_INCLUDES)
    list(APPEND includes "${BQ_WEB_DEPS}/include/${dir}")
  endforeach()
  set(libs "")
  foreach(lib IN LISTS arg_LIBS)
    list(APPEND libs "${BQ_WEB_DEPS}/lib/lib${lib}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
                                             INTERFACE_LINK_LIBRARIES "${libs};${arg_USES}")
endfunction()

bq_web_library(ZLIB::ZLIB LIBS z)
bq_web_library(PNG::PNG LIBS png16 USES ZLIB::ZLIB)
bq_web_library(SDL2::SDL2 INCLUDES SDL2 LIBS SDL2)
bq_web_library(bq_web_freetype INCLUDES freetype2 LIBS freetype)
bq_web_library(bq_web_harfbuzz INCLUDES harfbuzz LIBS harfbuzz USES bq_web_freetype)
bq_web_library(SDL2_image::SDL2_image INCLUDES SDL2 LIBS SDL2_image USES SDL2::SDL2 PNG::PNG)
bq_web_library(SDL2_ttf::SDL2_ttf INCLUDES SDL2 LIBS SDL2_ttf USES SDL2::SDL2 bq_web_harfbuzz)
bq_web_library(PkgConfig::VORBISFILE LIBS vorbisfile vorbis ogg)
bq_web_library(SDL2_mixer::SDL2_mixer INCLUDES SDL2 LIBS SDL2_mixer USES SDL2::SDL2 PkgConfig::VORBISFILE)
bq_web_library(box2d::box2d LIBS box2d)
bq_web_library(pugixml::pugixml LIBS pugixml)
# Header-only, copied from the Debian packages.
bq_web_library(nlohmann_json::nlohmann_json)
bq_web_library(CLI11::CLI11)
