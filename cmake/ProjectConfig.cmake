# Common compile settings for every target of the project.
add_library(tn_common_cfg INTERFACE)
target_compile_features(tn_common_cfg INTERFACE cxx_std_23)
# Warnings are errors in every configuration: CI builds RelWithDebInfo, so a rule kept by the
# Debug build alone would break only there, where nobody looks first.
target_compile_options(tn_common_cfg INTERFACE
  -Wall -Wextra -pedantic -Woverloaded-virtual -Wnon-virtual-dtor -Werror)
target_compile_definitions(tn_common_cfg INTERFACE
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_URL_CAST_FROM_STRING
  QT_USE_QSTRINGBUILDER)
target_include_directories(tn_common_cfg INTERFACE ${PROJECT_SOURCE_DIR}/src)

# A Debug build with TNHALL_SANITIZE=ON runs everything under AddressSanitizer and
# UndefinedBehaviorSanitizer; any report ends the process with an error.
if(TNHALL_SANITIZE)
  target_compile_options(tn_common_cfg INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(tn_common_cfg INTERFACE -fsanitize=address,undefined)
endif()
# TNHALL_FUZZ=ON: every file is built for libFuzzer's coverage (the fuzz programs link its driver).
if(TNHALL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TNHALL_FUZZ needs clang (scripts/fuzz sets it)")
  endif()
  target_compile_options(tn_common_cfg INTERFACE -fsanitize=fuzzer-no-link)
endif()
# A Debug build with TNHALL_SANITIZE_THREAD=ON runs everything under ThreadSanitizer (it cannot
# be combined with AddressSanitizer: a tree of its own).
if(TNHALL_SANITIZE_THREAD)
  if(TNHALL_SANITIZE)
    message(FATAL_ERROR "TNHALL_SANITIZE and TNHALL_SANITIZE_THREAD need two build trees")
  endif()
  target_compile_options(tn_common_cfg INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tn_common_cfg INTERFACE -fsanitize=thread)
endif()

# tn_add_module(<folder> [CORE_DEPS ...] [GUI_DEPS ...])
#
# Every folder under src/ yields two static libraries: tn_<folder>_core with the plain
# files (QtCore/QtGui only, no widget header can be included) and tn_<folder>_gui with the
# windows. A source file belongs to the gui library when its name ends in _window, _dialog,
# _model, _widget, _delegate or _gui. A folder's subfolders (one per concern) belong to its
# libraries. Globbing keeps parallel work from fighting over lists.
function(tn_add_module folder)
  cmake_parse_arguments(M "" "" "CORE_DEPS;GUI_DEPS" ${ARGN})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(core_sources "")
  set(gui_sources "")
  foreach(src IN LISTS all_sources)
    get_filename_component(stem ${src} NAME_WE)
    if(stem MATCHES "_(window|dialog|model|widget|delegate|gui)$")
      list(APPEND gui_sources ${src})
    else()
      list(APPEND core_sources ${src})
    endif()
  endforeach()
  if(NOT core_sources)
    set(core_sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(tn_${folder}_core STATIC ${core_sources})
  target_link_libraries(tn_${folder}_core PUBLIC tn_common_cfg Qt6::Core Qt6::Gui ${M_CORE_DEPS})
  set_target_properties(tn_${folder}_core PROPERTIES AUTOMOC ON)
  if(NOT gui_sources)
    set(gui_sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(tn_${folder}_gui STATIC ${gui_sources})
  target_link_libraries(tn_${folder}_gui PUBLIC tn_${folder}_core Qt6::Widgets ${M_GUI_DEPS})
  set_target_properties(tn_${folder}_gui PROPERTIES AUTOMOC ON)
endfunction()

# tn_add_test_folder(<folder> LIBS ... [ONE_PROCESS <name> <suite>...]): one GoogleTest executable
# per tests/ folder, its subfolders included; helpers/ holds programs the tests start, not tests.
# Each test case runs in a process of its own, except the suites after ONE_PROCESS: they share
# something costly to make (a database server, say) and run together as the one test <name>.
function(tn_add_test_folder folder)
  cmake_parse_arguments(T "" "" "LIBS;ONE_PROCESS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/helpers/")
  if(NOT sources)
    return()
  endif()
  add_executable(test_${folder} ${sources})
  target_link_libraries(test_${folder} PRIVATE tn_testsupport ${T_LIBS})
  set_target_properties(test_${folder} PROPERTIES AUTOMOC ON)
  set(filter "*")
  if(T_ONE_PROCESS)
    list(POP_FRONT T_ONE_PROCESS name)
    list(TRANSFORM T_ONE_PROCESS APPEND ".*")
    list(JOIN T_ONE_PROCESS ":" suites)
    set(filter "-${suites}")
    add_test(NAME ${name} COMMAND test_${folder} --gtest_filter=${suites})
    set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(test_${folder}
    TEST_FILTER "${filter}"
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 120 ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
