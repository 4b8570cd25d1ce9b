# Shared helpers for the subsystem libraries and their tests.

# Two precompiled headers serve every target, each built once: Qt's core for the logic
# libraries and their tests, and Qt's core with the widgets the screens use for the screen
# libraries and the screen tests. A header is used only where every definition it was made with
# is made too, so each is made with the fewest Qt modules its users all have; a target whose
# flags differ from them (the UNO layer) makes its own.
file(WRITE ${CMAKE_BINARY_DIR}/korvani_pch.cpp "")
add_library(korvani_pch STATIC ${CMAKE_BINARY_DIR}/korvani_pch.cpp)
target_link_libraries(korvani_pch PRIVATE Qt6::Core)
target_precompile_headers(korvani_pch PRIVATE <QtCore/QtCore>)
add_library(korvani_gui_pch STATIC ${CMAKE_BINARY_DIR}/korvani_pch.cpp)
set_target_properties(korvani_pch korvani_gui_pch PROPERTIES AUTOMOC OFF)
target_link_libraries(korvani_gui_pch PRIVATE Qt6::Widgets Qt6::Sql Qt6::PrintSupport)
target_precompile_headers(korvani_gui_pch PRIVATE <QtCore/QtCore> <QtWidgets/QWidget> <QtWidgets/QTableWidget>
                          <QtWidgets/QComboBox> <QtWidgets/QLineEdit> <QtWidgets/QPushButton> <QtWidgets/QLabel>
                          <QtWidgets/QLayout>)

# korvani_library(NAME <target> DIR <folder> QT <components...> LIBS <targets...>)
# Sources are every .cpp under DIR (not recursing into gui/), so adding a file needs no CMake edit.
function(korvani_library)
  cmake_parse_arguments(K "" "NAME;DIR" "QT;LIBS;GLOB" ${ARGN})
  if(NOT K_GLOB)
    set(K_GLOB "*.cpp")
  endif()
  set(srcs)
  foreach(g ${K_GLOB})
    file(GLOB more CONFIGURE_DEPENDS ${K_DIR}/${g})
    list(APPEND srcs ${more})
  endforeach()
  file(GLOB hdrs CONFIGURE_DEPENDS ${K_DIR}/*.h)
  set(qtlibs)
  foreach(c ${K_QT})
    list(APPEND qtlibs Qt6::${c})
  endforeach()
  # A folder whose sources have not arrived yet still gives its target, so its dependants link.
  if(NOT srcs)
    add_library(${K_NAME} INTERFACE)
    target_include_directories(${K_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${K_NAME} INTERFACE ${qtlibs} ${K_LIBS})
    return()
  endif()
  add_library(${K_NAME} STATIC ${srcs} ${hdrs})
  target_include_directories(${K_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${K_NAME} PUBLIC ${qtlibs} ${K_LIBS})
  if(K_NAME STREQUAL korvani_calc)
    target_precompile_headers(${K_NAME} PRIVATE <QtCore/QtCore>)
  elseif(K_NAME MATCHES "_gui$")
    target_precompile_headers(${K_NAME} REUSE_FROM korvani_gui_pch)
  else()
    target_precompile_headers(${K_NAME} REUSE_FROM korvani_pch)
  endif()
endfunction()

# korvani_test(NAME <name> SOURCES <files...> LIBS <targets...> [GUI] [POSTGRES])
# Every test runs with a fixed locale and time zone; GUI tests on the offscreen platform.
function(korvani_test)
  cmake_parse_arguments(T "GUI;POSTGRES" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} korvani_testsupport Qt6::Test)
  if(T_GUI)
    target_precompile_headers(${T_NAME} REUSE_FROM korvani_gui_pch)
  else()
    target_precompile_headers(${T_NAME} REUSE_FROM korvani_pch)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "LANG=ja_JP.UTF-8" "LC_ALL=C.UTF-8" "TZ=Asia/Tokyo" "QT_QPA_PLATFORM=offscreen")
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
  if(T_POSTGRES)
    set_tests_properties(${T_NAME} PROPERTIES LABELS postgres)
  endif()
endfunction()
