find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# SDL_mixer is opened at run time (Engine/src/audio/MixerLibrary): its header
# alone is needed, which is the same for every architecture.
find_path(SDL2_MIXER_INCLUDE_DIRS SDL_mixer.h PATH_SUFFIXES SDL2 REQUIRED)
if(PLINDOR_FONTCONFIG)
  pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
endif()
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(tinyxml2 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 2 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Threads REQUIRED)
if(PLINDOR_TESTS)
  find_package(GTest REQUIRED)
endif()
if(PLINDOR_BENCH)
  find_package(benchmark REQUIRED)
endif()

# The engine's JNI utility needs jni.h; the Java host needs javac and jar.
# FindJNI looks below JAVA_HOME: point it at the JDK whose javac is found, so
# headers and compiler agree (and a JDK outside FindJNI's usual places works).
find_package(Java 17 REQUIRED COMPONENTS Development Runtime)
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  get_filename_component(_javac "${Java_JAVAC_EXECUTABLE}" REALPATH)
  get_filename_component(JAVA_HOME "${_javac}/../.." ABSOLUTE)
endif()
if(PLINDOR_JVM_HOST)
  include(UseJava)
  set(CMAKE_JAVA_COMPILE_FLAGS --release 17 -Xlint:all -encoding UTF-8)
  if(PLINDOR_WERROR)
    list(APPEND CMAKE_JAVA_COMPILE_FLAGS -Werror)
  endif()
endif()
# jni.h alone: the library runs inside a VM that loads it and links no libjvm.
# (Naming no component would make FindJNI require AWT, which a headless JDK lacks.)
find_package(JNI REQUIRED OPTIONAL_COMPONENTS JVM)

# The OpenGL ES 2 renderer links the system's loader (Mesa behind it at run
# time); EGL makes offscreen contexts for the Java host and the tests.
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
