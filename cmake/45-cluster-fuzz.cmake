# The cluster reader's fuzz target catches the reader's fatal reports in
# its own process instead of letting them end it: the fatal reporter, the
# memory layer's allocator and the stream calls are wrapped at link time,
# for this target only, by functions of the target (tests/fuzz/cluster_fuzz.cpp).
# The C++ names are given in their linker spelling.
if(TARGET cluster_fuzz)
  target_link_options(cluster_fuzz PRIVATE
    "LINKER:--wrap=_Z6error2PKciS0_"
    "LINKER:--wrap=_Z8memAlloci"
    "LINKER:--wrap=fopen"
    "LINKER:--wrap=fclose")
endif()
