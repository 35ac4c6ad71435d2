# cmake -DROOT=<source> -P NoParentIncludes.cmake
# Fails when a library file includes a header through "..": such a path would
# get around the include roots that keep the layers apart.
file(GLOB_RECURSE files ${ROOT}/engine/* ${ROOT}/game/* ${ROOT}/content/* ${ROOT}/backends/*
     ${ROOT}/app/*)
set(found)
foreach(f ${files})
  if(f MATCHES "\\.(h|hpp|cpp|cc)$")
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*\\.\\./")
    foreach(l ${lines})
      file(RELATIVE_PATH rel ${ROOT} ${f})
      list(APPEND found "${rel}: ${l}")
    endforeach()
  endif()
endforeach()
if(found)
  list(JOIN found "\n  " text)
  message(FATAL_ERROR "Includes through \"..\" (spell them from the top, \"engine/...\"):\n  ${text}")
endif()
