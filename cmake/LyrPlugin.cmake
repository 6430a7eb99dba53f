# lyr_add_tab_plugin(<name> SOURCES <files...> [LIBS <targets...>])
#
# Builds a Qt plug-in library into "plugins" beside the LyrViewer executable, where every viewer
# window looks for its tab plug-ins. The plug-in compiles against the shared tab interface and the
# camera SDK; the viewer's own libraries stay out of it.
function(lyr_add_tab_plugin name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE lyr_options lyr_interface LyrApi Qt5::Widgets ${ARG_LIBS})
  # Installed, a plug-in's translation sits in the program's translation folder.
  target_compile_definitions(${name} PRIVATE LYR_TRANSLATION_DIR_FROM_BINDIR="${LYR_TRANSLATION_DIR_FROM_BINDIR}")
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${LYR_PLUGIN_OUTPUT_DIRECTORY}
    PREFIX "lib")
  install(TARGETS ${name} LIBRARY DESTINATION ${LYR_INSTALL_PLUGINDIR} COMPONENT program)
endfunction()
