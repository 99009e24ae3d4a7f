// What the library exports: exactly the names a framework reaches it by,
// with C linkage, so that C and C++ callers find the same names.
#ifndef OC_TRANSCEIVER_EXPORT_H
#define OC_TRANSCEIVER_EXPORT_H

#ifdef __cplusplus
#define OCT_EXTERN extern "C"
#else
#define OCT_EXTERN extern
#endif

#define OCT_EXPORT OCT_EXTERN __attribute__((visibility("default")))

#endif
