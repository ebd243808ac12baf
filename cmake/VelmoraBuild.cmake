# What the build costs: debug information, the linker, and Qt's headers compiled once.
#
# Most of a clean build is spent reading Qt's headers again in every source file and writing
# and linking debug information that no test run reads; these settings bring that down without
# touching the folders' own CMakeLists files.

# Debug information: line tables are enough for backtraces and the sanitizers' reports, at a
# fraction of the cost of full information. VELMORA_DEBUG_INFO=full gives a debugger's view.
set(VELMORA_DEBUG_INFO lines CACHE STRING "Debug information: lines (line tables only) or full")
set_property(CACHE VELMORA_DEBUG_INFO PROPERTY STRINGS lines full)
if(VELMORA_DEBUG_INFO STREQUAL "lines")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(_velmora_g -gline-tables-only)
  else()
    set(_velmora_g -g1)
  endif()
  foreach(config RELWITHDEBINFO DEBUG)
    string(REGEX REPLACE "(^| )-g( |$)" "\\1${_velmora_g}\\2"
      CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
  endforeach()
endif()

# lld links the many test programs several times faster than the default linker.
option(VELMORA_LLD "Link with lld when the compiler accepts it" ON)
if(VELMORA_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld VELMORA_HAVE_LLD)
  if(VELMORA_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Precompiled Qt headers, shared. A precompiled header may only be used with the flags it was
# made with: libraries compile position-independent (-fPIC), executables as -fPIE, and the
# programs that see Qt Core only must not see the window headers. So four small donor targets
# make one each, and every other target of the project reuses the one its flags agree with. The
# headers chosen here test none of the macros that differ between targets (Qt Test's do: the
# QT_<MODULE>_LIB set and each test folder's QT_TESTCASE_BUILDDIR). A target may define more
# macros than its donor did, never fewer, so the donors define only what their group shares.
option(VELMORA_PCH "Precompile the Qt headers the targets share" ON)

set(VELMORA_PCH_CORE
  <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile>
  <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QList> <QtCore/QMap> <QtCore/QObject>
  <QtCore/QPointer> <QtCore/QProcess> <QtCore/QRegularExpression> <QtCore/QSaveFile> <QtCore/QSet>
  <QtCore/QString> <QtCore/QStringList> <QtCore/QTemporaryDir> <QtCore/QTextStream>
  <QtCore/QTimer> <QtCore/QVariant>)
set(VELMORA_PCH_WIDGETS
  <QtWidgets/QApplication> <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QLabel>
  <QtWidgets/QLineEdit> <QtWidgets/QMenu> <QtGui/QPainter> <QtWidgets/QPushButton>
  <QtWidgets/QRadioButton> <QtWidgets/QTextEdit> <QtWidgets/QToolBar> <QtWidgets/QToolButton>
  <QtWidgets/QWidget>)

# Test programs add Qt Test's own headers and the Qt Core ones it reads. Not qtest.h itself: it
# tests the QT_<MODULE>_LIB set, which differs between test programs; each reads that short
# header on its own, and finds everything it includes already here.
set(VELMORA_PCH_TEST
  <QtTest/qtestcase.h> <QtTest/qtestdata.h> <QtTest/qbenchmark.h> <QtTest/qsignalspy.h>
  <QtTest/qtesteventloop.h> <QtCore/qbitarray.h> <QtCore/qcborarray.h>
  <QtCore/qcbormap.h> <QtCore/qcborvalue.h> <QtCore/qabstractitemmodel.h> <QtCore/qurl.h>
  <QtCore/quuid.h> <QtCore/qpoint.h> <QtCore/qsize.h> <QtCore/qrect.h>)

set(_velmora_pch_dir ${CMAKE_BINARY_DIR}/velmora_pch)
file(WRITE ${_velmora_pch_dir}/library.cpp "// A precompiled header's donor: no code of its own.\n")
file(WRITE ${_velmora_pch_dir}/program.cpp "int main() { return 0; }\n")

# _velmora_qt_group(<target> <out-var>): "widgets" when the target reaches Qt Gui (through any
# of the project's libraries it links), "core" when it reaches Qt Core only, "none" when it uses
# no Qt at all (such a program cannot read the Qt headers, so it gets no precompiled header).
function(_velmora_qt_group target out)
  set(seen)
  set(queue ${target})
  set(group none)
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(current MATCHES "^Qt6::(Gui|Widgets|PrintSupport)$")
      set(group widgets)
      break()
    endif()
    if(current MATCHES "^Qt6::")
      set(group core)
      continue()
    endif()
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(links ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
      if(link AND NOT link MATCHES "NOTFOUND$" AND NOT link MATCHES "[$<>]")
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${group} PARENT_SCOPE)
endfunction()

# _velmora_pch_donor(<name> <kind> <group> <test> <fuzz>): a donor for libraries or programs of
# the group; <test> adds Qt Test's headers, for the test programs; <fuzz> instruments it as the
# fuzzed code is (clang refuses a header compiled without the fuzzer's coverage there).
function(_velmora_pch_donor name kind group test fuzz)
  if(kind STREQUAL "program")
    add_executable(${name} EXCLUDE_FROM_ALL ${_velmora_pch_dir}/program.cpp)
  else()
    add_library(${name} STATIC EXCLUDE_FROM_ALL ${_velmora_pch_dir}/library.cpp)
  endif()
  set(headers ${VELMORA_PCH_CORE})
  target_link_libraries(${name} PRIVATE Qt6::Core)
  if(group STREQUAL "widgets")
    # Every target of the group reaches Qt Gui, not all of them Qt Widgets: the donor defines
    # only what all of them define, and reads the window headers from their folder.
    list(APPEND headers ${VELMORA_PCH_WIDGETS})
    target_link_libraries(${name} PRIVATE Qt6::Gui)
    target_include_directories(${name} SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  endif()
  if(test)
    list(APPEND headers ${VELMORA_PCH_TEST})
  endif()
  if(fuzz)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# _velmora_targets_below(<dir> <out-var>): every target defined in <dir> and its subfolders.
function(_velmora_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _velmora_targets_below(${sub} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# velmora_share_precompiled_headers(): called once at the end of the top CMakeLists.txt, when
# every target and its links are known; gives each compiled target of the project the shared
# precompiled header that matches it.
function(velmora_share_precompiled_headers)
  if(NOT VELMORA_PCH)
    return()
  endif()
  _velmora_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(made)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(kind program)
    elseif(type MATCHES "^(STATIC|SHARED|OBJECT|MODULE)_LIBRARY$")
      set(kind library)
    else()
      continue()
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reused)
      continue()
    endif()
    _velmora_qt_group(${target} group)
    if(group STREQUAL "none")
      continue()
    endif()
    set(test OFF)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(kind STREQUAL "program" AND "Qt6::Test" IN_LIST links)
      set(test ON)
    endif()
    set(fuzz OFF)
    get_target_property(options ${target} COMPILE_OPTIONS)
    if("-fsanitize=fuzzer-no-link" IN_LIST options)
      set(fuzz ON)
    endif()
    set(donor velmora_pch_${kind}_${group})
    if(test)
      string(APPEND donor _test)
    endif()
    if(fuzz)
      string(APPEND donor _fuzz)
    endif()
    if(NOT donor IN_LIST made)
      _velmora_pch_donor(${donor} ${kind} ${group} ${test} ${fuzz})
      list(APPEND made ${donor})
    endif()
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${donor})
    # Moc's output for a test program is included by its source, which leaves the collected
    # file empty; loading a precompiled header of a hundred megabytes for it cost more than
    # compiling any moc output without one.
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      get_target_property(bindir ${target} BINARY_DIR)
      set_source_files_properties(${bindir}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()
