#include "oc_transceiver/debug_log.h"

#include <cstdarg>
#include <ctime>

namespace {

constexpr char kLogPath[] = "/var/log/trans.log";
constexpr size_t kStampSize = 30;
// Writing goes back to the start of the file once it is this far in.
constexpr long kWrapPosition = 0x80001;

}  // namespace

FILE *fp = nullptr;

void oc_log_file(const char *format, ...) {
    // A failed open is tried again on the next line.
    if (!fp) fp = fopen(kLogPath, "w+");
    char stamp[kStampSize] = "";
    time_t now = time(nullptr);
    struct tm local;
    if (localtime_r(&now, &local)) strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S: ", &local);
    if (!fp) return;
    fprintf(fp, "%s ", stamp);
    va_list args;
    va_start(args, format);
    vfprintf(fp, format, args);
    va_end(args);
    fflush(fp);
    // The oldest text is overwritten in place, not truncated away.
    if (ftell(fp) >= kWrapPosition) fseek(fp, 0, SEEK_SET);
}
