# Checks that LIBRARY exports exactly the names listed in LIST, one a line:
# a name missing from the library is a model not yet in, a name not in the
# list is a symbol that escaped the hidden default visibility.
#
#   cmake -DNM=nm -DLIBRARY=liboc_transceiver.so -DLIST=exported-symbols.txt -P check-exports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${table}")
set(exported "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "[^ ]+$" name "${line}")
  # AddressSanitizer adds an ODR indicator for each global; it is not ours.
  if(name AND NOT name MATCHES "^__odr_asan")
    list(APPEND exported "${name}")
  endif()
endforeach()
file(STRINGS "${LIST}" wanted)

set(missing ${wanted})
list(REMOVE_ITEM missing ${exported})
set(extra ${exported})
list(REMOVE_ITEM extra ${wanted})
foreach(name IN LISTS missing)
  message("missing from the library: ${name}")
endforeach()
foreach(name IN LISTS extra)
  message("exported but not listed: ${name}")
endforeach()
list(LENGTH missing missing_count)
list(LENGTH extra extra_count)
if(missing_count OR extra_count)
  message(FATAL_ERROR "${missing_count} listed names missing, ${extra_count} names not listed")
endif()
list(LENGTH exported count)
message("the library exports exactly the ${count} listed names")
