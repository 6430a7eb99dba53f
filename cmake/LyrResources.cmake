# The rasteriser needs a private runtime directory, or Qt complains about it on every picture.
set(LYR_SVGRASTER_RUNTIME_DIR ${CMAKE_BINARY_DIR}/svgraster-runtime)
file(MAKE_DIRECTORY ${LYR_SVGRASTER_RUNTIME_DIR})
file(CHMOD ${LYR_SVGRASTER_RUNTIME_DIR} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# lyr_rasterise_svg(<file.svg> <file.png> <W> <H>)
#
# A build rule that draws the SVG into a PNG of exactly W x H pixels with our svgraster tool.
function(lyr_rasterise_svg svg png width height)
  get_filename_component(out_dir ${png} DIRECTORY)
  get_filename_component(name ${png} NAME)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${CMAKE_COMMAND} -E env XDG_RUNTIME_DIR=${LYR_SVGRASTER_RUNTIME_DIR}
            $<TARGET_FILE:svgraster> ${svg} ${png} ${width} ${height}
    DEPENDS svgraster ${svg}
    COMMENT "Rasterising ${name} (${width}x${height})"
    VERBATIM)
endfunction()

# lyr_add_svg_resources(<target> PREFIX <resource prefix> SOURCES <entry>...)
#
# Each entry is "<file.svg>=<W>x<H>" or "<file.svg>=<W>x<H>:<name.png>". The SVG (relative to the
# calling folder) is rasterised at build time by our svgraster tool into a PNG of exactly W x H
# pixels, named after the SVG unless a name is given, so one drawing can serve at several sizes.
# The PNGs are listed in a generated .qrc under <resource prefix> and compiled into the OBJECT
# library <target>. Its static initialiser registers the pictures, so an executable that links
# <target> directly needs no Q_INIT_RESOURCE. (Linked only through a static library, the object
# could be dropped by the linker: link it into the executable or test itself.)
function(lyr_add_svg_resources target)
  cmake_parse_arguments(ARG "" "PREFIX" "SOURCES" ${ARGN})
  if(NOT ARG_PREFIX OR NOT ARG_SOURCES OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "lyr_add_svg_resources(${target}): needs PREFIX and SOURCES, got '${ARGN}'")
  endif()

  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${target}.qrc)
  set(pngs)
  set(names)
  set(qrc_lines "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"${ARG_PREFIX}\">\n")

  foreach(entry IN LISTS ARG_SOURCES)
    if(NOT entry MATCHES "^([^=]+\\.svg)=([1-9][0-9]*)x([1-9][0-9]*)(:([A-Za-z0-9_.-]+\\.png))?$")
      message(FATAL_ERROR "lyr_add_svg_resources(${target}): '${entry}' is not <file.svg>=<W>x<H>[:<name.png>]")
    endif()
    set(svg ${CMAKE_CURRENT_SOURCE_DIR}/${CMAKE_MATCH_1})
    set(width ${CMAKE_MATCH_2})
    set(height ${CMAKE_MATCH_3})
    set(name ${CMAKE_MATCH_5})
    if(NOT name)
      get_filename_component(name ${svg} NAME_WE)
      set(name ${name}.png)
    endif()
    if(NOT EXISTS ${svg})
      message(FATAL_ERROR "lyr_add_svg_resources(${target}): ${svg} does not exist")
    endif()
    if(name IN_LIST names)
      message(FATAL_ERROR "lyr_add_svg_resources(${target}): ${name} is produced twice")
    endif()
    list(APPEND names ${name})

    set(png ${out_dir}/${name})
    lyr_rasterise_svg(${svg} ${png} ${width} ${height})
    list(APPEND pngs ${png})
    string(APPEND qrc_lines "    <file alias=\"${name}\">${png}</file>\n")
  endforeach()
  string(APPEND qrc_lines "  </qresource>\n</RCC>\n")

  # Written at configure time so that qt5_add_resources sees the PNGs as dependencies of the
  # resource compiler; copied only when it changed, so a re-configure rebuilds nothing.
  file(WRITE ${qrc}.in "${qrc_lines}")
  configure_file(${qrc}.in ${qrc} COPYONLY)

  qt5_add_resources(rcc_sources ${qrc})
  add_library(${target} OBJECT ${rcc_sources})
  target_link_libraries(${target} PUBLIC Qt5::Core PRIVATE lyr_options)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()
