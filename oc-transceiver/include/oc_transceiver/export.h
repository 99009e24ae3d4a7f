// What the library exports: exactly the names a framework reaches it by.
#ifndef OC_TRANSCEIVER_EXPORT_H
#define OC_TRANSCEIVER_EXPORT_H

#define OCT_EXPORT extern "C" __attribute__((visibility("default")))

// An overridable definition: a strong one elsewhere takes its place.
#define OCT_WEAK_EXPORT extern "C" __attribute__((visibility("default"), weak))

#endif
