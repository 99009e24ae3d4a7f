// A fuzzer of the mapping library, in two modes chosen by the first byte:
// documents run through the host (documents.cpp), and trees handed
// straight to the library's walkers and entry points (trees.cpp).
//
// After every walker the walk state it leaves must be back where it was:
// the node hierarchy, the output list, the itree stack, the select-all pass,
// the replace marker and flags, delete-subtree mode and the filter bits,
// with a current list node and a path prefix only where the native side
// keeps them. A failed check prints one line and aborts.
//
// The first two bytes of an input:
//   byte 0  bit 0 mode (0 documents, 1 trees), bit 1 tracing, bit 2 the
//           flex-bin rule unsupported, bit 3 a read prints its native request
//           (documents)
//   byte 1  request code: an index into the codes of request_code, or for 7
//           and above the top five bits
#include <dlfcn.h>

#include <string>

#include "fuzz.h"

host_library library;

namespace {
uint32_t *flexbin_unsupported = nullptr;
}  // namespace

void set_flexbin_rule(uint8_t control) {
    if (flexbin_unsupported) *flexbin_unsupported = (control & 4) ? 1 : 0;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz_keep_report_stream();
    // Registration reads the router type: that of the flex-bin router.
    yfw_platform_set_router_type(7);
    std::string error;
    if (!load_library(library, error)) fuzz_failure("%s", error.c_str());
    if (!overrides_bind(library.handle))
        fuzz_failure("a handler the fuzzer overrides is missing from the library");
    flexbin_unsupported =
        static_cast<uint32_t *>(dlsym(library.handle, "OC_TRANS_PM_IS_FLEXBIN_UNSUPPORTED"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    if (data[0] & 1)
        run_trees(data, size);
    else
        run_documents(data, size);
    return 0;
}
