# tova_module(NAME DIRS... [DEPS libs...])
# A static library made of every .cpp under the given folders (recursively).
# Each engine concern is its own module, so one half-built folder never stops
# the others from building.
function(tova_module name)
  cmake_parse_arguments(M "" "" "DIRS;DEPS" ${ARGN})
  set(sources "")
  foreach(dir ${M_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# tova_test_dirs(ROOT LIBS...)
# One GoogleTest program per folder below ROOT that holds test sources, so a
# folder's tests build and run on their own.
function(tova_test_dirs root)
  set(libs ${ARGN})
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${root}/*.cpp)
  set(dirs "")
  foreach(f ${all})
    get_filename_component(d ${f} DIRECTORY)
    list(APPEND dirs ${d})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  foreach(d ${dirs})
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${d})
    string(REPLACE "/" "_" exe "${rel}_tests")
    file(GLOB srcs CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${exe} ${srcs})
    tova_test_program(${exe})
    target_link_libraries(${exe} PRIVATE ${libs} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

# tova_test_program(TARGET)
# Gives a test program the locations of the built sample pack and of the
# source tree (TOVA_RESOURCES, TOVA_SOURCE) unless its environment names them.
function(tova_test_program target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/TestEnvironment.cpp)
  target_compile_definitions(${target} PRIVATE
    TOVA_TEST_RESOURCES="${CMAKE_BINARY_DIR}/Resources" TOVA_TEST_SOURCE="${PROJECT_SOURCE_DIR}")
endfunction()
