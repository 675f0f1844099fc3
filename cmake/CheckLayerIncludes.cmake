cmake_policy(SET CMP0057 NEW)
# Checks that the sources of one layer folder include only headers of the layers it may use.
# Arguments (-D): LAYER, FOLDER, ALLOWED and LAYERS (comma-separated layer names), STAMP (touched
# when every include is allowed). Includes of folders that are no layer (system headers, the
# generated resources) are not this check's business.
string(REPLACE "," ";" allowed "${ALLOWED}")
string(REPLACE "," ";" layers "${LAYERS}")
file(GLOB sources ${FOLDER}/*.h ${FOLDER}/*.cpp ${FOLDER}/*.inc)
set(problems "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
  foreach(line IN LISTS lines)
    # The folders of the included path name its layer: "design/piping/X.h" is design_piping.
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"(([A-Za-z0-9]+/)+).*" "\\1" folder "${line}")
    string(REGEX REPLACE "/$" "" folder "${folder}")
    string(REPLACE "/" "_" folder "${folder}")
    if(folder IN_LIST layers AND NOT folder IN_LIST allowed)
      string(STRIP "${line}" line)
      string(APPEND problems "${source}: ${line}: layer ${LAYER} may not include ${folder}/ "
                             "(it uses: ${ALLOWED})\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Includes across the layers:\n${problems}")
endif()
file(TOUCH ${STAMP})
