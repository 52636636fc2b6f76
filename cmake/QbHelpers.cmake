# Build helpers shared by every folder.
#
# qb_library(<name> [QT] DEPS <targets...>)
#   A static library from every .cpp of the calling folder. Only libraries
#   marked QT may link Qt; qb_check_layering() enforces it.
#
# qb_test(<name> LABEL <area> SOURCES <files...> DEPS <targets...> [GUI])
#   A GoogleTest executable whose cases are registered with ctest one by one.

set_property(GLOBAL PROPERTY QB_CORE_LIBRARIES "")

# Precompiled headers for the targets that pay most for their headers: the
# Qt window layer and programs (the Qt Widgets headers every form includes
# through platform/ui) and the tests (GoogleTest, and QtTest for the GUI
# tests). A cold build, as CI makes it, saves most of the parsing. Builds
# through a compiler launcher (ccache) leave them off: the cache then keeps
# serving every translation unit without special settings.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(qb_pch_default OFF)
else()
  set(qb_pch_default ON)
endif()
option(QB_PCH "Precompiled headers for the Qt targets and the tests" ${qb_pch_default})
set(QB_PCH_STD <functional> <memory> <string> <vector>)
set(QB_PCH_QT <QWidget> <QAction> <QCheckBox> <QComboBox> <QFrame> <QLabel> <QLineEdit> <QMenu> <QMenuBar>
    <QPainter> <QProgressBar> <QPushButton> <QRadioButton> <QStatusBar> <QTimer> <QTreeWidget>)
set(QB_PCH_TEST <gtest/gtest.h>)

# Web addresses of the product, settings of the build.
set(QB_HOME_PAGE_URL "https://quellbright.example/" CACHE STRING "Home page of the product")
set(QB_ONLINE_HELP_URL "https://quellbright.example/tutorial/" CACHE STRING "Online tutorial")
set(QB_SUPPORT_MAIL "support@quellbright.example" CACHE STRING "Address of error reports")
set(QB_DOTNET_PAGE_URL "https://quellbright.example/dotnet20/" CACHE STRING
    "Page about obtaining the .NET Framework 2.0")
add_compile_definitions(QB_HOME_PAGE_URL="${QB_HOME_PAGE_URL}" QB_ONLINE_HELP_URL="${QB_ONLINE_HELP_URL}"
                        QB_SUPPORT_MAIL="${QB_SUPPORT_MAIL}" QB_DOTNET_PAGE_URL="${QB_DOTNET_PAGE_URL}")

function(qb_library name)
  cmake_parse_arguments(A "QT" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex IN LISTS A_EXCLUDE)
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(NOT A_QT)
    set_property(GLOBAL APPEND PROPERTY QB_CORE_LIBRARIES ${name})
  elseif(QB_PCH)
    list(LENGTH srcs count)
    if(count GREATER 2)
      target_precompile_headers(${name} PRIVATE ${QB_PCH_STD} ${QB_PCH_QT})
    endif()
  endif()
endfunction()

function(qb_test name)
  cmake_parse_arguments(A "GUI" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main)
  set(env "TZ=Europe/Berlin" "QB_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
          "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
  if(A_GUI)
    target_compile_definitions(${name} PRIVATE
                               QB_TEST_SCREEN_CONFIG="${CMAKE_SOURCE_DIR}/tests/support/screen_1920x1080.json")
    # Headless, on a screen of 1920 x 1080 (the plain offscreen screen is
    # smaller than the programs' windows).
    list(APPEND env "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/support/screen_1920x1080.json")
    target_link_libraries(${name} PRIVATE Qt6::Test)
  endif()
  # Under the sanitizers the libraries are built optimised; the tests' own
  # code is not: it spends its time starting processes and driving forms,
  # and its large assertion bodies compile about twice as fast unoptimised.
  if(QB_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  list(LENGTH A_SOURCES count)
  if(QB_PCH AND count GREATER 2)
    if(A_GUI)
      target_precompile_headers(${name} PRIVATE ${QB_PCH_STD} ${QB_PCH_TEST} ${QB_PCH_QT} <QTest>)
    else()
      target_precompile_headers(${name} PRIVATE ${QB_PCH_STD} ${QB_PCH_TEST})
    endif()
  endif()
  # The environment goes through "cmake -E env" as the test's launcher:
  # gtest_discover_tests keeps only the first entry of an ENVIRONMENT list.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;${env}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${A_LABEL}")
endfunction()

# Collects the libraries a target links, transitively.
function(_qb_collect_deps target out)
  set(seen ${${out}})
  get_target_property(libs ${target} LINK_LIBRARIES)
  if(NOT libs)
    return()
  endif()
  foreach(lib IN LISTS libs)
    if(lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    if(TARGET ${lib})
      get_target_property(type ${lib} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY" OR lib MATCHES "^Qt6::")
        _qb_collect_deps(${lib} seen)
      endif()
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Core libraries (everything but the window layer, the widgets, the forms and
# the programs) must not reach Qt. The result is written at configure time and
# checked by the "layering" test.
function(qb_check_layering)
  get_property(core GLOBAL PROPERTY QB_CORE_LIBRARIES)
  set(report "")
  foreach(lib IN LISTS core)
    set(deps "")
    _qb_collect_deps(${lib} deps)
    foreach(d IN LISTS deps)
      if(d MATCHES "^Qt6?::" OR d MATCHES "Qt6")
        string(APPEND report "${lib} -> ${d}\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layering-violations.txt "${report}")
  file(WRITE ${CMAKE_BINARY_DIR}/core-libraries.txt "${core}\n")
endfunction()
