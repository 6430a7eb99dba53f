# Debian's libqwt-qt5-dev ships neither a CMake package nor a pkg-config file, so Qwt is found
# by hand and offered as the imported target Qwt::Qwt.
find_path(LYR_QWT_INCLUDE_DIR qwt_plot.h PATH_SUFFIXES qwt qwt-qt5 REQUIRED)
find_library(LYR_QWT_LIBRARY NAMES qwt-qt5 qwt REQUIRED)
add_library(Qwt::Qwt UNKNOWN IMPORTED)
set_target_properties(Qwt::Qwt PROPERTIES
  IMPORTED_LOCATION ${LYR_QWT_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${LYR_QWT_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES "Qt5::Widgets;Qt5::PrintSupport;Qt5::Svg")
