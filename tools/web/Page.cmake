# The page (included by app/CMakeLists.txt in the web build): the game as index.html,
# index.js, index.wasm and index.data, the data package holding data/ (less the sound
# recipes), the rendered clips and the bundled fonts.
set(BQ_WEB_AUDIO "" CACHE PATH "Folder of the rendered sound clips (a desktop build's audio folder)")
if(NOT IS_DIRECTORY "${BQ_WEB_AUDIO}")
  message(FATAL_ERROR "BQ_WEB_AUDIO must name the rendered clips (build/audio of a desktop build)")
endif()
set(web ${CMAKE_SOURCE_DIR}/tools/web)
set(package ${CMAKE_BINARY_DIR}/package)

file(GLOB_RECURSE bq_web_data CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
list(FILTER bq_web_data EXCLUDE REGEX "/data/sound/|\\.py$")
file(GLOB bq_web_clips CONFIGURE_DEPENDS ${BQ_WEB_AUDIO}/*.ogg)
add_custom_command(
  OUTPUT ${package}/data.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package}/data ${package}/audio
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${package}/data
  # Build inputs, not content.
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${package}/data/sound ${package}/data/levels/grassfield/make_levels.py
  COMMAND ${CMAKE_COMMAND} -E make_directory ${package}/audio
  COMMAND ${CMAKE_COMMAND} -E copy ${bq_web_clips} ${package}/audio/
  COMMAND ${CMAKE_COMMAND} -E touch ${package}/data.stamp
  DEPENDS ${bq_web_data} ${bq_web_clips}
  COMMENT "Staging the page's data package"
  VERBATIM)
add_custom_command(
  OUTPUT ${package}/fonts.stamp
  COMMAND /usr/bin/python3 ${web}/make-fonts ${package}/fonts ${CMAKE_SOURCE_DIR}/data/loc/terms.csv
  COMMAND ${CMAKE_COMMAND} -E touch ${package}/fonts.stamp
  DEPENDS ${web}/make-fonts ${CMAKE_SOURCE_DIR}/data/loc/terms.csv
  COMMENT "Making the page's fonts"
  VERBATIM)
add_custom_target(web_package DEPENDS ${package}/data.stamp ${package}/fonts.stamp)
add_dependencies(ballquest web_package)

set_target_properties(ballquest PROPERTIES OUTPUT_NAME index SUFFIX ".html"
  LINK_DEPENDS "${web}/shell.html;${web}/page.js;${package}/data.stamp;${package}/fonts.stamp")
target_link_options(ballquest PRIVATE
  # The page and its script.
  "--shell-file=${web}/shell.html" "--pre-js=${web}/page.js" -sMINIFY_HTML=0 -sENVIRONMENT=web
  # The data package, mounted at /data, /audio and /fonts before main.
  "--preload-file=${package}/data@/data" "--preload-file=${package}/audio@/audio"
  "--preload-file=${package}/fonts@/fonts"
  # Saves in IndexedDB; remote configuration through the browser's fetch.
  -lidbfs.js -sFETCH=1 -sFORCE_FILESYSTEM=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # What SDL's emscripten code calls (its own port would add these; a file, as the names
  # start with a dollar sign).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json"
  "-sEXPORTED_FUNCTIONS=['_main','_htons','_ntohs']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']")
