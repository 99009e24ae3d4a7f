#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "oc_transceiver/conversions.h"
#include "oc_transceiver/frame.h"

namespace {

// A number target that no number was read into. A name that holds -1
// literally therefore counts as not read as well.
constexpr int32_t kUnread = -1;

// Controller names written into 64-byte buffers.
constexpr size_t kControllerSize = 64;

bool is_space(char c) { return isspace(static_cast<unsigned char>(c)) != 0; }

void skip_space(const char **text) {
    while (is_space(**text)) ++*text;
}

bool read_int32(const char **text, int32_t *target) {
    const char *s = *text;
    skip_space(&s);
    bool negative = *s == '-';
    if (*s == '-' || *s == '+') ++s;
    if (!isdigit(static_cast<unsigned char>(*s))) return false;
    int64_t value = 0;
    for (; isdigit(static_cast<unsigned char>(*s)); ++s) {
        value = value * 10 + (*s - '0');
        // Beyond 32 bits the C library's reading is undefined: not read.
        if (value > int64_t{INT32_MAX} + 1) return false;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) return false;
    *target = static_cast<int32_t>(value);
    *text = s;
    return true;
}

// Reads the start of text against pattern as the C library's formatted
// scanning does for what patterns here hold: white space in the pattern
// matches any amount of white space, none included; %d skips white space
// and reads a signed decimal number; %% skips white space and matches a
// percent sign; any other character must match itself. The first mismatch,
// or any other directive, ends the reading. Text after the pattern is
// ignored. Only the targets whose numbers are read are written.
void scan(const char *text, const char *pattern, int32_t *targets, size_t count) {
    size_t next = 0;
    for (const char *p = pattern; *p; ++p) {
        if (is_space(*p)) {
            skip_space(&text);
            continue;
        }
        if (*p != '%') {
            if (*text != *p) return;
            ++text;
            continue;
        }
        ++p;
        if (*p == '%') {
            skip_space(&text);
            if (*text != '%') return;
            ++text;
            continue;
        }
        if (*p != 'd' || next == count) return;
        if (!read_int32(&text, &targets[next++])) return;
    }
}

void preset(int32_t *targets, size_t count) {
    for (size_t i = 0; i < count; ++i) targets[i] = kUnread;
}

bool all_read(const int32_t *targets, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (targets[i] == kUnread) return false;
    return true;
}

bool read_all(const char *text, const char *pattern, int32_t *targets, size_t count) {
    if (!text) return false;
    preset(targets, count);
    scan(text, pattern, targets, count);
    return all_read(targets, count);
}

// Writes pattern into out, of size bytes, each %d in it standing for the
// next of numbers: what the C library's formatted printing writes, cut after
// size - 1 characters, for patterns that hold no other directive. Names are
// converted several times for each component of a request, and formatted
// printing cost more than all the rest of a conversion.
void write_numbered(char *out, size_t size, const char *pattern,
                    std::initializer_list<int32_t> numbers) {
    const int32_t *number = numbers.begin();
    size_t at = 0;
    auto put = [&](char c) {
        if (at + 1 < size) out[at++] = c;
    };
    for (const char *p = pattern; *p; ++p) {
        if (p[0] != '%' || p[1] != 'd' || number == numbers.end()) {
            put(*p);
            continue;
        }
        ++p;
        int64_t value = *number++;
        if (value < 0) put('-');
        uint64_t magnitude = static_cast<uint64_t>(value < 0 ? -value : value);
        char digits[20];
        size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude);
        while (count) put(digits[--count]);
    }
    if (size) out[at] = '\0';
}

// The transceiver component of an optics port given as (R, S, I, P).
void write_component(char *component, const int32_t *rsip) {
    write_numbered(component, kValueSize, "0/%d-Optics%d/%d/%d/%d",
                   {rsip[1], rsip[0], rsip[1], rsip[2], rsip[3]});
}

// A controller name read with either of two patterns into the same numbers.
uint32_t controller_to_component(const char *controller, const char *pattern,
                                 const char *other_pattern, char *component) {
    if (!controller || !component) return OCT_CONVERSION_FAILED;
    int32_t rsip[4];
    preset(rsip, 4);
    scan(controller, pattern, rsip, 4);
    scan(controller, other_pattern, rsip, 4);
    if (!all_read(rsip, 4)) return OCT_CONVERSION_FAILED;
    write_component(component, rsip);
    return 0;
}

// The R, S, I and P of a "0/S-OpticsR/S/I/P" component; the leading S is not checked.
bool read_component_ports(const char *component, int32_t *rsip) {
    if (!component) return false;
    int32_t n[5];
    preset(n, 5);
    scan(component, "0/%d-Optics%d/%d/%d/%d", n, 5);
    if (!all_read(n + 1, 4)) return false;
    memcpy(rsip, n + 1, sizeof(int32_t) * 4);
    return true;
}

void write_underscore_controller(char *out, const char *prefix, const int32_t *rsip) {
    size_t length = strnlen(prefix, kControllerSize - 1);
    memcpy(out, prefix, length);
    write_numbered(out + length, kControllerSize - length, "%d_%d_%d_%d",
                   {rsip[0], rsip[1], rsip[2], rsip[3]});
}

struct controller_choice {
    const char *prefix;
    uint32_t kind;
};

// In the order they are asked of the interface map: the first one known wins.
constexpr controller_choice kControllerChoices[] = {
    {"FourHundredGigECtrlr", OCT_CONTROLLER_ETHERNET},
    {"HundredGigECtrlr", OCT_CONTROLLER_ETHERNET},
    {"OTU4", OCT_CONTROLLER_OTU4},
    {"CoherentDSP", OCT_CONTROLLER_COHERENT_DSP},
};

struct controller_form {
    const char *word;
    const char *pattern;
};

// FourHundredGigE holds HundredGigE, so it is looked for first.
constexpr controller_form kControllerForms[] = {
    {"FourHundredGigE", "FourHundredGigECtrlr%d/%d/%d/%d"},
    {"HundredGigE", "HundredGigECtrlr%d/%d/%d/%d"},
    {"CoherentDSP", "CoherentDSP%d/%d/%d/%d"},
    {"OTU4", "OTU4%d/%d/%d/%d"},
};

// A line-card component 0/N from a slot number read with pattern.
uint32_t slot_to_line_card(const char *slot_text, const char *pattern, char *line_card) {
    int32_t slot;
    if (!line_card || !read_all(slot_text, pattern, &slot, 1) || slot < 0)
        return OCT_CONVERSION_FAILED;
    write_numbered(line_card, kValueSize, "0/%d", {slot});
    return 0;
}

}  // namespace

uint32_t oc_transceiver_convert_interface_to_trans(const char *interface, char *component) {
    int32_t rsip[4];
    if (!component || !read_all(interface, "Optics%d/%d/%d/%d", rsip, 4))
        return OCT_CONVERSION_FAILED;
    write_component(component, rsip);
    return 0;
}

int oc_transceiver_is_interface_optics(const char *name) {
    int32_t rsip[4];
    return read_all(name, "Optics%d/%d/%d/%d", rsip, 4);
}

uint32_t oc_transceiver_convert_media_eth_interface_to_trans(const char *controller,
                                                             char *component) {
    return controller_to_component(controller, "HundredGigECtrlr%d/%d/%d/%d",
                                   "FourHundredGigECtrlr%d/%d/%d/%d", component);
}

uint32_t oc_transceiver_convert_eth_interface_to_trans(const char *controller, char *component) {
    return controller_to_component(controller, "HundredGigECtrlr%d_%d_%d_%d",
                                   "FourHundredGigECtrlr%d_%d_%d_%d", component);
}

uint32_t oc_controller_to_optics_controllers(char *component, const char *controller) {
    if (!controller || !component) return OCT_CONVERSION_FAILED;
    for (const controller_form &f : kControllerForms) {
        if (!strstr(controller, f.word)) continue;
        int32_t rsip[4];
        if (!read_all(controller, f.pattern, rsip, 4)) return OCT_CONVERSION_FAILED;
        write_component(component, rsip);
        return 0;
    }
    return OCT_CONVERSION_FAILED;
}

uint32_t oc_transceiver_convert_opticsinterface_to_trans(const char *name, char *component) {
    if (!name || !component) return OCT_CONVERSION_FAILED;
    int32_t n[7];  // A, B, R, S, I, P and an optional X
    preset(n, 7);
    scan(name, "%d_%d-Optics%d_%d_%d_%d_%d", n, 7);
    if (!all_read(n + 2, 4)) return OCT_CONVERSION_FAILED;
    if (n[6] == kUnread)
        write_numbered(component, kValueSize, "%d/%d-Optics%d/%d/%d/%d",
                       {n[0], n[1], n[2], n[3], n[4], n[5]});
    else
        write_numbered(component, kValueSize, "%d/%d-Optics%d/%d/%d/%d/%d",
                       {n[0], n[1], n[2], n[3], n[4], n[5], n[6]});
    return 0;
}

int oc_transceiver_is_interface_new_optics(const char *name) {
    int32_t n[6];
    return read_all(name, "%d_%d-Optics%d_%d_%d_%d", n, 6);
}

uint32_t oc_transceiver_convert_trans_to_interface(const char *component, char *interface) {
    int32_t n[6];  // A, B, R, S, I, P
    if (!interface || !read_all(component, "%d/%d-Optics%d/%d/%d/%d", n, 6))
        return OCT_CONVERSION_FAILED;
    if (n[0] != n[2] || n[1] != n[3]) return OCT_CONVERSION_FAILED;
    write_numbered(interface, kValueSize, "Optics%d/%d/%d/%d", {n[2], n[3], n[4], n[5]});
    return 0;
}

uint32_t oc_transceiver_convert_trans_to_opticsinterface(const char *component, char *name) {
    int32_t n[6];
    if (!name || !read_all(component, "%d/%d-Optics%d/%d/%d/%d", n, 6))
        return OCT_CONVERSION_FAILED;
    write_numbered(name, kValueSize, "%d_%d-Optics%d_%d_%d_%d",
                   {n[0], n[1], n[2], n[3], n[4], n[5]});
    return 0;
}

uint32_t oc_transceiver_convert_trans_to_hun_eth_interface(const char *component,
                                                           char *controller) {
    int32_t rsip[4];
    if (!controller || !read_component_ports(component, rsip)) return OCT_CONVERSION_FAILED;
    write_numbered(controller, kValueSize, "HundredGigECtrlr%d/%d/%d/%d",
                   {rsip[0], rsip[1], rsip[2], rsip[3]});
    return 0;
}

uint32_t oc_transceiver_convert_to_interface(char *out, const char *in, const char *read_pattern,
                                             const char *write_pattern) {
    int32_t n[4];
    if (!out || !read_pattern || !write_pattern || !read_all(in, read_pattern, n, 4))
        return OCT_CONVERSION_FAILED;
    snprintf(out, kValueSize, write_pattern, n[1], n[0], n[1], n[2], n[3]);
    return 0;
}

uint32_t oc_optical_convert_interface_to_sysdb_ifname(const char *component, char *hundred_gig,
                                                      char *coherent_dsp, char *otu4,
                                                      char *four_hundred_gig) {
    int32_t rsip[4];
    if (!hundred_gig || !coherent_dsp || !otu4 || !four_hundred_gig ||
        !read_component_ports(component, rsip))
        return OCT_CONVERSION_FAILED;
    write_underscore_controller(hundred_gig, "HundredGigECtrlr", rsip);
    write_underscore_controller(coherent_dsp, "CoherentDSP", rsip);
    write_underscore_controller(otu4, "OTU4", rsip);
    write_underscore_controller(four_hundred_gig, "FourHundredGigECtrlr", rsip);
    return 0;
}

uint32_t oc_optical_convert_trans_interface_to_sysdb_interface(const char *component,
                                                               char *controller, uint32_t *kind) {
    int32_t rsip[4];
    if (!controller || !kind || !read_component_ports(component, rsip))
        return OCT_CONVERSION_FAILED;
    uint32_t index = 0;
    for (const controller_choice &c : kControllerChoices) {
        char name[kControllerSize];
        write_underscore_controller(name, c.prefix, rsip);
        if (ocoptical_ifmap_c_find_ifindex(name, &index) != 0 || index == 0) continue;
        snprintf(controller, kControllerSize, "%s", name);
        *kind = c.kind;
        return 0;
    }
    return OCT_CONVERSION_FAILED;
}

int oc_transceiver_is_interface_lc(const char *name) {
    int32_t n[2];
    return name && strlen(name) <= 3 && read_all(name, "%d/%d", n, 2);
}

uint32_t oc_optical_convert_interface_to_logical_id(const char *name, char *index_text) {
    if (!name || !index_text) return OCT_CONVERSION_FAILED;
    char work[kValueSize];
    snprintf(work, sizeof work, "%s", name);
    for (char *c = work; *c; ++c)
        if (*c == '/') *c = '_';
    uint32_t index = 0;
    if (ocoptical_ifmap_c_find_ifindex(work, &index) != 0 || index == 0)
        return OCT_CONVERSION_FAILED;
    snprintf(index_text, kValueSize, "%u", index);
    return 0;
}

uint32_t oc_optical_convert_interface_to_lc_slot(const char *line_card, char *lc_slot) {
    if (!oc_transceiver_is_interface_lc(line_card) || !lc_slot) return OCT_CONVERSION_FAILED;
    int32_t slot;
    if (!read_all(line_card, "0/%d", &slot, 1) || slot < 0) return OCT_CONVERSION_FAILED;
    write_numbered(lc_slot, kValueSize, "0_%d", {slot});
    return 0;
}

uint32_t oc_optical_convert_lc_slot_to_interface(const char *lc_slot, char *line_card) {
    return slot_to_line_card(lc_slot, "0_%d", line_card);
}

uint32_t oc_optical_convert_slot_id_to_comp(const char *slot_id, char *line_card) {
    return slot_to_line_card(slot_id, "%d", line_card);
}

uint32_t string_to_uint32(const char *text, uint64_t *result) {
    if (!text || !result) return OCT_CONVERSION_FAILED;
    *result = strtoull(text, nullptr, 10);
    return 0;
}

char *removeSubstring(char *text, const char *sub) {
    if (!text || !sub || !*sub) return nullptr;
    size_t length = strlen(sub);
    // Text before a removal is never searched again.
    for (char *at = strstr(text, sub); at; at = strstr(at, sub))
        memmove(at, at + length, strlen(at + length) + 1);
    return nullptr;
}
