# The Windows runner, cross-built with MinGW-w64 and linked against the engine's Win32 stand-in,
# so that the real window code is compiled, linked and run (under Wine, by the tests). With the
# tests: the probe that drives it, one that drives its window class in-process, and a program
# around the Windows data protection.
find_program(QJ_MINGW_CXX x86_64-w64-mingw32-g++)
find_program(QJ_MINGW_WINDRES x86_64-w64-mingw32-windres)
if(NOT QJ_MINGW_CXX OR NOT QJ_MINGW_WINDRES)
  message(STATUS "MinGW-w64 not found: the Windows runner is not cross-built")
  return()
endif()

set(QJ_WIN_OUT ${QJ_OUT_DIR}/win)
set(qj_win_obj ${CMAKE_CURRENT_BINARY_DIR}/win_obj)
set(qj_win_flags -std=c++20 -O1 -Wall -Wextra -Werror -municode -DUNICODE -D_UNICODE
                 -I${PROJECT_SOURCE_DIR})
file(GLOB qj_win_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/runner/*.h
     ${PROJECT_SOURCE_DIR}/engine/engine.h ${PROJECT_SOURCE_DIR}/engine/engine_start.h
     ${PROJECT_SOURCE_DIR}/platform/dpapi.h ${PROJECT_SOURCE_DIR}/platform/host_window.h)

# One object per source, so an edit recompiles one file (through the compiler cache, if any);
# programs that share a source share its object.
function(qj_win_objects out)
  set(objs)
  foreach(f IN LISTS ARGN)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${f})
    string(REPLACE "/" "_" name ${rel})
    set(obj ${qj_win_obj}/${name}.o)
    list(APPEND objs ${obj})
    get_property(made GLOBAL PROPERTY QJ_WIN_OBJECTS)
    if(obj IN_LIST made)
      continue()
    endif()
    set_property(GLOBAL APPEND PROPERTY QJ_WIN_OBJECTS ${obj})
    add_custom_command(
      OUTPUT ${obj}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${qj_win_obj}
      COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${QJ_MINGW_CXX} ${qj_win_flags} -c ${f} -o ${obj}
      DEPENDS ${f} ${qj_win_headers}
      COMMENT "Cross-compiling ${rel}"
      VERBATIM)
  endforeach()
  set(${out} ${objs} PARENT_SCOPE)
endfunction()

function(qj_win_program name)
  cmake_parse_arguments(P "GUI" "" "SOURCES;OBJECTS;LIBS" ${ARGN})
  qj_win_objects(objs ${P_SOURCES})
  set(subsystem -mconsole)
  if(P_GUI)
    set(subsystem -mwindows)
  endif()
  add_custom_command(
    OUTPUT ${QJ_WIN_OUT}/${name}.exe
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QJ_WIN_OUT}
    COMMAND ${QJ_MINGW_CXX} -static -municode ${subsystem} ${objs} ${P_OBJECTS} -o
            ${QJ_WIN_OUT}/${name}.exe ${P_LIBS}
    DEPENDS ${objs} ${P_OBJECTS}
    COMMENT "Linking ${name}.exe"
    VERBATIM)
  set_property(GLOBAL APPEND PROPERTY QJ_WIN_PROGRAMS ${QJ_WIN_OUT}/${name}.exe)
endfunction()

set(qj_res ${qj_win_obj}/resources.o)
add_custom_command(
  OUTPUT ${qj_res}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${qj_win_obj}
  COMMAND ${QJ_MINGW_WINDRES} -I${QJ_RUNNER_RESOURCES} -I${QJ_RUNNER_GENERATED}
          ${QJ_RUNNER_RESOURCES}/qingjian_tallyo.rc -O coff -o ${qj_res}
  DEPENDS ${QJ_RUNNER_RESOURCES}/qingjian_tallyo.rc ${QJ_RUNNER_RESOURCES}/qingjian_tallyo.manifest
          ${QJ_RUNNER_RESOURCES}/app.ico ${QJ_RUNNER_GENERATED}/build_settings.h
  COMMENT "Compiling the runner's resources"
  VERBATIM)

set(r ${PROJECT_SOURCE_DIR}/runner)
qj_win_program(qingjian_tallyo GUI
  SOURCES ${r}/main_win.cpp ${r}/win32_window_win.cpp ${r}/engine_window_win.cpp
          ${PROJECT_SOURCE_DIR}/platform/window_rules/window_rules.cpp ${r}/engine_project.cpp
          ${r}/engine_client.cpp
          ${PROJECT_SOURCE_DIR}/engine/win32/stub_engine_win.cpp
  OBJECTS ${qj_res}
  LIBS -lcomctl32 -ldwmapi -lole32 -lshell32 -ladvapi32 -luser32 -lshcore -lgdi32)

if(QJ_BUILD_TESTS)
  set(t ${PROJECT_SOURCE_DIR}/tests/platform/win)
  qj_win_program(runner_probe
    SOURCES ${t}/runner_probe.cpp ${PROJECT_SOURCE_DIR}/platform/host_window_win.cpp
    LIBS -luser32 -lversion)
  qj_win_program(window_probe
    SOURCES ${t}/window_probe.cpp ${r}/win32_window_win.cpp
            ${PROJECT_SOURCE_DIR}/platform/window_rules/window_rules.cpp
            ${PROJECT_SOURCE_DIR}/engine/win32/stub_engine_win.cpp
    LIBS -lcomctl32 -ldwmapi -ladvapi32 -luser32 -lshcore -lgdi32)
  qj_win_program(dpapi_probe SOURCES ${t}/dpapi_probe.cpp ${PROJECT_SOURCE_DIR}/platform/dpapi_win.cpp
                 LIBS -lcrypt32)
endif()
get_property(qj_win_programs GLOBAL PROPERTY QJ_WIN_PROGRAMS)
add_custom_target(qj_win_programs ALL DEPENDS ${qj_win_programs})
