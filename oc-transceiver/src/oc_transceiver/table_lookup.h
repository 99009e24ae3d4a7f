// The one lookup that translates a value through the value tables in either
// direction.
#ifndef OC_TRANSCEIVER_TABLE_LOOKUP_H
#define OC_TRANSCEIVER_TABLE_LOOKUP_H

#include <cstddef>
#include <iterator>

#include "oc_transceiver/tables.h"
#include "yfw/yfw.h"

// Exact, case-sensitive equality of a value with a table row.
using oct_text_equal = bool (*)(const char *value, const char *row);

// Through the framework's bounded comparison, unbounded in practice.
inline bool oct_framework_equal(const char *value, const char *row) {
    int result = 1;
    return yfw_strcmp_s(__func__, value, 0x7fffffffffffffffull, row, &result) == 0 && result == 0;
}

// Through the safe string library: its status (0 when it compared the
// texts) and in difference their order, 0 when equal. It refuses bounds
// above its own limit, so a value longer than that limit is refused.
int oct_safe_lib_compare(const char *value, const char *row, int *difference);

struct oct_value_table {
    const char *const *low;
    const char *const *high;
    size_t rows;
    oct_text_equal equal;
};

inline constexpr oct_value_table kFecModeTable{fec_mode_low_data, fec_mode_high_data,
                                               std::size(fec_mode_low_data), oct_framework_equal};
inline constexpr oct_value_table kFormFactorTable{form_factor_low_data, form_factor_high_data,
                                                  std::size(form_factor_low_data),
                                                  oct_framework_equal};
inline constexpr oct_value_table kTransPresentTable{trans_present_low_data, trans_present_high_data,
                                                    std::size(trans_present_low_data),
                                                    oct_framework_equal};
inline constexpr oct_value_table kEthCompTable{eth_comp_low_data, eth_comp_high_data,
                                               std::size(eth_comp_low_data), oct_framework_equal};
inline constexpr oct_value_table kConnTypeTable{conn_type_low_data, conn_type_high_data,
                                                std::size(conn_type_low_data), oct_framework_equal};
inline constexpr oct_value_table kSdhCompTable{sdh_comp_low_data, sdh_comp_high_data,
                                               std::size(sdh_comp_low_data), oct_framework_equal};
inline constexpr oct_value_table kOtnCompTable{otn_comp_low_data, otn_comp_high_data,
                                               std::size(otn_comp_low_data), oct_framework_equal};

// The partner of the first row in `from` equal to value; NULL when no row
// is, or when there is no value.
inline const char *oct_lookup_row(const char *const *from, const char *const *to, size_t rows,
                                  oct_text_equal equal, const char *value) {
    if (!value) return nullptr;
    for (size_t i = 0; i < rows; ++i)
        if (equal(value, from[i])) return to[i];
    return nullptr;
}

// Native value to OpenConfig identity.
inline const char *oct_lookup_high(const oct_value_table &t, const char *native) {
    return oct_lookup_row(t.low, t.high, t.rows, t.equal, native);
}

// OpenConfig identity to native value. High texts repeat, so the first row
// carrying one gives the native value it maps back to.
inline const char *oct_lookup_low(const oct_value_table &t, const char *openconfig) {
    return oct_lookup_row(t.high, t.low, t.rows, t.equal, openconfig);
}

#endif
