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

# A target of several sources compiles them in batches, each batch one translation unit (a unity
# build): the precompiled header is loaded and the shared headers are parsed once a batch instead
# of once a file, which was most of a clean build's time. KORVANI_UNITY_BUILD=OFF compiles file by
# file.
option(KORVANI_UNITY_BUILD "Compile each library's sources in batches" ON)
set(KORVANI_UNITY_BATCH 16)
# Sources with a file-local helper or constant named as one in another source of their library, or
# as one that another source brings in with a using-declaration (in the comment), would clash with
# it in one batch, or silently call the other; they are compiled on their own instead.
set(KORVANI_UNITY_ALONE
  core/schema/template_company.cpp               # step (dbsetup.cpp)
  timesheet/gui/kinmushosai.cpp                  # code (kinmuhyo_month.cpp)
  timesheet/gui/kinmushosai_layout.cpp           # item, kTitleBack, kSumBack (kinmuhyo_layout.cpp)
  timesheet/gui/kinmushosai_draw.cpp             # setBox (kinmuhyo_month.cpp)
  timesheet/dialog/gui/shosaisettei_show.cpp     # kScheduleToroku (shosaisettei.cpp)
  organisation/gui/jigyoshojoho.cpp              # input (honshasitenjoho.cpp)
  employees/kengen_data.cpp                      # count (generic_master.cpp)
  employees/shainsave.cpp                        # count, kOpenDate (generic_master.cpp, shainlist.cpp)
  employees/gui/gengouscreens.cpp                # kEditor (shainlistscreen.cpp)
  review/gui/yuukyulistscreen.cpp                # boxed (workdaylists_screens.cpp)
  review/gui/reviewsheet.cpp                     # kDarkBlue, kWhite (kinmurirekiscreen.cpp)
  worksheets/gui/sagyojoho_screen.cpp            # hours, kSagyoList (sagyorireki_screen.cpp, sagyohyo.cpp)
  worksheets/gui/sagyorireki_screen.cpp          # kName, kWhite (sagyohyolist_screen.cpp, sagyohyo.cpp)
  excel/cexcel_kinmu.cpp                         # cellName, timeFormat (cexcel_sagyo.cpp, cexcel_jobs.cpp)
  excel/cexcel_sagyo.cpp                         # countText (cexcel_jobs.cpp's using ReportCells::countText)
  maintenance/datadeletion.cpp                   # monthText (backupsets.cpp)
  maintenance/gui/kyuyo_textoutput.cpp)          # kName (kyuyo_renkei.cpp)

# korvani_unity(<target>)
# A target's moc collection holds the moc output of its headers; the sources include their own.
# Where no header of the target declares a meta-object the collection is empty, and loading the
# large precompiled header for it would cost seconds for nothing.
function(korvani_unity target)
  get_target_property(srcs ${target} SOURCES)
  set(cpps ${srcs})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  list(LENGTH cpps n)
  if(n GREATER 1)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ${KORVANI_UNITY_BUILD}
                          UNITY_BUILD_BATCH_SIZE ${KORVANI_UNITY_BATCH})
  endif()
  foreach(src ${srcs})
    get_filename_component(src ${src} ABSOLUTE)
    string(REGEX REPLACE "\\.cpp$" ".h" hdr ${src})
    if(EXISTS ${hdr})
      file(STRINGS ${hdr} meta REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      if(meta)
        return()
      endif()
    endif()
  endforeach()
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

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
  foreach(src ${srcs})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
    if(rel IN_LIST KORVANI_UNITY_ALONE)
      set_source_files_properties(${src} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  target_include_directories(${K_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${K_NAME} PUBLIC ${qtlibs} ${K_LIBS})
  korvani_unity(${K_NAME})
  if(K_NAME STREQUAL korvani_calc)
    target_precompile_headers(${K_NAME} PRIVATE <QtCore/QtCore>)
  elseif(K_NAME MATCHES "_gui$")
    target_precompile_headers(${K_NAME} REUSE_FROM korvani_gui_pch)
  else()
    target_precompile_headers(${K_NAME} REUSE_FROM korvani_pch)
  endif()
endfunction()

# korvani_test(NAME <name> SOURCES <files...> LIBS <targets...> [GUI] [POSTGRES] [BENCH])
# BENCH: a benchmark, labelled "bench" so that `ctest -L bench` runs the benchmarks alone.
# Every test runs with a fixed locale and time zone; GUI tests on the offscreen platform.
function(korvani_test)
  cmake_parse_arguments(T "GUI;POSTGRES;BENCH" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  korvani_unity(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} korvani_testsupport Qt6::Test)
  if(T_GUI)
    target_precompile_headers(${T_NAME} REUSE_FROM korvani_gui_pch)
  else()
    target_precompile_headers(${T_NAME} REUSE_FROM korvani_pch)
  endif()
  # Each test in a temporary folder of its own, gone when it ends.
  add_test(NAME ${T_NAME} COMMAND sh ${PROJECT_SOURCE_DIR}/tests/support/own-tmp.sh $<TARGET_FILE:${T_NAME}>)
  set(env "LANG=ja_JP.UTF-8" "LC_ALL=C.UTF-8" "TZ=Asia/Tokyo" "QT_QPA_PLATFORM=offscreen")
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
  set(labels)
  if(T_POSTGRES)
    list(APPEND labels postgres)
  endif()
  if(T_BENCH)
    list(APPEND labels bench)
  endif()
  if(labels)
    set_tests_properties(${T_NAME} PROPERTIES LABELS "${labels}")
  endif()
endfunction()
