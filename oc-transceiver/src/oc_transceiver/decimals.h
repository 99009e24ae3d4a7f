// Native readings scaled to the two decimals that OpenConfig carries.
#ifndef OC_TRANSCEIVER_DECIMALS_H
#define OC_TRANSCEIVER_DECIMALS_H

// The number at the start of text divided by divisor, with two decimals, in
// buffer (kValueSize bytes, cleared first); text that begins with no number
// reads as 0. None when the result is not finite or does not fit: a cut or
// infinite number would otherwise travel on as if it were data.
const char *oct_scaled_two_decimals(char *buffer, const char *text, double divisor);

#endif
