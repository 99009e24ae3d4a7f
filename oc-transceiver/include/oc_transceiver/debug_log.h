// The transceiver debug log: timestamped lines in a file of bounded size
// that wraps around. Other components loaded with the library write to it.
#ifndef OC_TRANSCEIVER_DEBUG_LOG_H
#define OC_TRANSCEIVER_DEBUG_LOG_H

#include <stdio.h>

#include "oc_transceiver/export.h"

// The log's file, opened on first use and kept open; NULL until then.
OCT_EXPORT FILE *fp;

// Writes the time, two blanks and the formatted message; adds no line end.
OCT_EXPORT void oc_log_file(const char *format, ...) __attribute__((format(printf, 1, 2)));

#endif
