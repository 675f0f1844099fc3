# Warning and sanitizer settings shared by every target of the project.
add_library(qrn_options INTERFACE)
target_compile_options(qrn_options INTERFACE -Wall -Wextra -Wpedantic)
# A unity build (CMAKE_UNITY_BUILD or QRN_UNITY_TESTS, which CI uses to parse each header once
# per batch) includes the sources into batch files, where GCC takes a source's unnamed-namespace
# types for a header's; that warning says nothing about the code.
if(CMAKE_UNITY_BUILD OR QRN_UNITY_TESTS)
  target_compile_options(qrn_options INTERFACE -Wno-subobject-linkage)
endif()
if(QRN_WERROR)
  target_compile_options(qrn_options INTERFACE -Werror)
endif()
# The fuzz build instruments every library for libFuzzer's coverage feedback and runs it under
# AddressSanitizer and UndefinedBehaviorSanitizer; the executables link libFuzzer (fuzz/).
if(QRN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QRN_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++-14)")
  endif()
  if(QRN_SANITIZE_THREAD)
    message(FATAL_ERROR "QRN_FUZZ and QRN_SANITIZE_THREAD exclude each other")
  endif()
  set(QRN_SANITIZE ON)
  target_compile_options(qrn_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
if(QRN_SANITIZE AND QRN_SANITIZE_THREAD)
  message(FATAL_ERROR "QRN_SANITIZE and QRN_SANITIZE_THREAD exclude each other: use two build dirs")
endif()
if(QRN_SANITIZE)
  target_compile_options(qrn_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(qrn_options INTERFACE -fsanitize=address,undefined)
endif()
if(QRN_SANITIZE_THREAD)
  target_compile_options(qrn_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(qrn_options INTERFACE -fsanitize=thread)
endif()

# qrn_layer(NAME SOURCES...) declares one static library per layer folder, with includes rooted at
# src/ so that every include reads "layer/File.h". A layer in a folder of a folder is named with an
# underscore: design_piping is src/design/piping/ and its headers read "design/piping/File.h".
function(qrn_layer name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC qrn_options)
endfunction()

# qrn_layer_uses(NAME LAYERS...) names the layers below NAME that it uses directly and links them.
# The layers are what qrn_check_layers() allows NAME's sources to include.
function(qrn_layer_uses name)
  set_property(GLOBAL APPEND PROPERTY QRN_LAYER_USES_${name} ${ARGN})
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# The layers NAME may include: itself and every layer it uses, directly or through another.
function(qrn_layer_closure name out)
  set(closure ${name})
  set(pending ${name})
  while(pending)
    list(POP_FRONT pending layer)
    get_property(uses GLOBAL PROPERTY QRN_LAYER_USES_${layer})
    foreach(used IN LISTS uses)
      if(NOT used IN_LIST closure)
        list(APPEND closure ${used})
        list(APPEND pending ${used})
      endif()
    endforeach()
  endwhile()
  set(${out} ${closure} PARENT_SCOPE)
endfunction()

# qrn_check_layers(LAYERS...) makes every layer's library depend on a check of its folder's
# includes: a source that includes a header of a layer its library does not use (an upward
# include, or a sideways one that the CMake targets do not declare) fails the build, naming the
# file and the include, before anything is compiled that might link by accident.
function(qrn_check_layers)
  foreach(layer IN LISTS ARGN)
    if(NOT TARGET ${layer})
      continue()
    endif()
    qrn_layer_closure(${layer} allowed)
    string(REPLACE "_" "/" path ${layer})
    set(folder ${PROJECT_SOURCE_DIR}/src/${path})
    file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp ${folder}/*.inc)
    set(stamp ${PROJECT_BINARY_DIR}/layer-checks/${layer}.checked)
    string(REPLACE ";" "," allowed_text "${allowed}")
    string(REPLACE ";" "," layers_text "${ARGN}")
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DFOLDER=${folder} -DALLOWED=${allowed_text}
              -DLAYERS=${layers_text} -DSTAMP=${stamp} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
      DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake
      COMMENT "Checking the includes of layer ${layer}"
      VERBATIM)
    add_custom_target(${layer}_layer_check DEPENDS ${stamp})
    add_dependencies(${layer} ${layer}_layer_check)
  endforeach()
endfunction()
