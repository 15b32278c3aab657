# Every outside library the project uses; all come from Debian packages that
# scripts/deps installs.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(EXPAT REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
# The JDK is the one whose javac is on the PATH, unless JAVA_HOME says
# otherwise (the machine may hold several).
if(NOT DEFINED ENV{JAVA_HOME})
  find_program(TOVA_JAVAC javac REQUIRED)
  get_filename_component(javac_real ${TOVA_JAVAC} REALPATH)
  get_filename_component(jdk_bin ${javac_real} DIRECTORY)
  get_filename_component(jdk_home ${jdk_bin} DIRECTORY)
  set(ENV{JAVA_HOME} ${jdk_home})
endif()
find_package(JNI REQUIRED COMPONENTS JVM)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
find_library(TINYXML_LIBRARY tinyxml REQUIRED)
add_library(tinyxml::tinyxml UNKNOWN IMPORTED)
set_target_properties(tinyxml::tinyxml PROPERTIES
  IMPORTED_LOCATION ${TINYXML_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${TINYXML_INCLUDE_DIR}
  INTERFACE_COMPILE_DEFINITIONS TIXML_USE_STL)
add_library(jni::headers INTERFACE IMPORTED)
set_target_properties(jni::headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${JNI_INCLUDE_DIRS}")
find_package(Java REQUIRED COMPONENTS Development)
include(UseJava)
if(TOVA_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
  # The loopback HTTP server of the network and service-client tests.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(TOVA_BENCH)
  find_package(benchmark REQUIRED)
endif()
