# Build speed: a fast linker when the machine has one, line tables in place of full debug
# information for the sanitizer build, and the Qt and standard headers precompiled once for every
# target that uses the same Qt modules.
include(CheckLinkerFlag)

# mold, else lld, else the system linker; both link a debug test program in a fraction of the time.
set(QJ_LINKER "auto" CACHE STRING "Linker: auto (mold, else lld, else the system's), mold, lld or system")
set(qj_linkers)
if(QJ_LINKER STREQUAL "auto")
  set(qj_linkers mold lld)
elseif(NOT QJ_LINKER STREQUAL "system")
  set(qj_linkers ${QJ_LINKER})
endif()
foreach(ld IN LISTS qj_linkers)
  check_linker_flag(CXX -fuse-ld=${ld} QJ_HAVE_LINKER_${ld})
  if(QJ_HAVE_LINKER_${ld})
    add_link_options(-fuse-ld=${ld})
    message(STATUS "Linker: ${ld}")
    break()
  endif()
endforeach()

# The sanitizers' stack traces need line tables only (function, file:line); full variable
# information makes every test program several times larger and slower to link. QJ_DEBUG_INFO=full
# gives a sanitizer build for the debugger.
if(QJ_SANITIZE)
  set(qj_debug_info_default lines)
else()
  set(qj_debug_info_default full)
endif()
set(QJ_DEBUG_INFO ${qj_debug_info_default} CACHE STRING
    "Debug information of Debug builds: full (-g) or lines (-g1)")
if(QJ_DEBUG_INFO STREQUAL "lines")
  add_compile_options($<$<CONFIG:Debug>:-g1>)
endif()

option(QJ_PCH "Precompile the Qt and standard headers" ON)

# Headers nearly every source of the books core includes: Qt Core and the standard library.
set(QJ_PCH_CORE_HEADERS <QByteArray> <QHash> <QList> <QMap> <QSet> <QString> <QStringList>
    <QtGlobal> <algorithm> <array> <cmath> <functional> <limits> <memory> <optional> <utility>
    <vector>)
# And those of the screens.
set(QJ_PCH_WIDGETS_HEADERS ${QJ_PCH_CORE_HEADERS} <QApplication> <QColor> <QCoreApplication>
    <QEvent> <QHBoxLayout> <QImage> <QMouseEvent> <QPainter> <QPainterPath> <QPixmap> <QPointer>
    <QScrollArea> <QTimer> <QUrl> <QVBoxLayout> <QWidget>)

# qj_pch_owner(<name> HEADERS <header>... LIBS <library>...): an object library that precompiles
# the headers once. The reusing targets must see the same Qt modules (their QT_*_LIB definitions)
# and compile flags, or the compiler refuses the result (-Winvalid-pch fails the build).
function(qj_pch_owner name)
  if(NOT QJ_PCH)
    return()
  endif()
  cmake_parse_arguments(P "" "" "HEADERS;LIBS" ${ARGN})
  set(src ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${src} CONTENT "// Only the precompiled headers of ${name}.\n")
  add_library(${name} OBJECT ${src})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  target_precompile_headers(${name} PRIVATE ${P_HEADERS})
  qj_warnings(${name})
endfunction()

# qj_reuse_pch(<owner> <target>...)
function(qj_reuse_pch owner)
  if(NOT QJ_PCH)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
endfunction()

# The owners of the libraries and programs, whatever folder they are in: Qt Core alone, and the
# widget stack (platform, services, screens, engine and all above them). A module defined in a
# reusing target and not in the owner is fine as long as the headers do not look at it; one
# defined in the owner and missing in a reusing target is not.
qj_pch_owner(qj_pch_core HEADERS ${QJ_PCH_CORE_HEADERS} LIBS Qt6::Core)
qj_pch_owner(qj_pch_widgets HEADERS ${QJ_PCH_WIDGETS_HEADERS} LIBS Qt6::Core Qt6::Gui Qt6::Widgets)
