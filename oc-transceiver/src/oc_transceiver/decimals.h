// Native readings scaled to the decimals that OpenConfig carries, and the
// exact arithmetic behind them.
#ifndef OC_TRANSCEIVER_DECIMALS_H
#define OC_TRANSCEIVER_DECIMALS_H

#include <cstdint>

// Copies all of text into buffer (kValueSize bytes). A text that does not
// fit leaves the buffer empty and answers false: a cut number would read as
// another one.
bool oct_copy_whole(const char *fn, char *buffer, const char *text);

// The number at the start of text, counted in units of 10^-places (2 or
// more), printed "%.2f" in buffer (kValueSize bytes, cleared first); text
// that begins with no number reads as 0. None when the result is not
// finite or does not fit: a cut or infinite number would otherwise travel
// on as if it were data. A text may be the buffer itself.
const char *oct_scaled_two_decimals(char *buffer, const char *text, int places);

// Writes the decimal digits of value at text, terminated (21 bytes at most),
// and gives the place of the terminator.
char *oct_write_digits(char *text, uint64_t value);

// The decimal number in text times 10^digits, exactly, in result; false
// when it does not fit 64 bits. Splits text in place. The fraction counts
// by its leading digits, to `digits` places. A negative number, or a text
// without one, gives 0.
bool oct_scale_decimal(char *text, int32_t digits, uint64_t *result);

#endif
