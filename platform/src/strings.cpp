// String services: counted copies and bounded copying and comparison.

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "internal.h"

namespace {

uint32_t strings_live = 0;

// Copies at most count characters of src into dest of size bytes, always
// terminated; ERANGE when characters that were asked for did not fit.
int copy_bounded(char *dest, size_t size, const char *src, size_t count) {
    if (!dest || size == 0) return EINVAL;
    if (!src) {
        dest[0] = '\0';
        return EINVAL;
    }
    size_t copied = 0;
    while (copied < count && copied < size - 1 && src[copied]) ++copied;
    std::memcpy(dest, src, copied);
    dest[copied] = '\0';
    bool cut = copied < count && src[copied] != '\0';
    return cut ? ERANGE : 0;
}

}  // namespace

char *yfw_strdup(const char *text, const char * /*alloc_tag*/) {
    if (!text) return nullptr;
    size_t size = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(std::malloc(size));
    if (!copy) {
        yfw_internal::allocation_failed();
        return nullptr;
    }
    std::memcpy(copy, text, size);
    ++strings_live;
    return copy;
}

void ame_named_free(void *text) {
    if (!text) return;
    std::free(text);
    --strings_live;
}

int yfw_strcpy_s(const char * /*caller*/, char *dest, size_t size, const char *src) {
    return copy_bounded(dest, size, src, SIZE_MAX);
}

int yfw_strncpy_s(const char * /*caller*/, char *dest, size_t size, const char *src, size_t count) {
    return copy_bounded(dest, size, src, count);
}

int yfw_strcmp_s(const char * /*caller*/, const char *a, size_t max, const char *b, int *result) {
    if (!result) return EINVAL;
    *result = 0;
    if (!a || !b) return EINVAL;
    for (size_t i = 0; i < max; ++i) {
        auto left = static_cast<unsigned char>(a[i]);
        auto right = static_cast<unsigned char>(b[i]);
        if (left != right) {
            *result = left - right;
            return 0;
        }
        if (!left) break;
    }
    return 0;
}

uint32_t yfw_strings_live(void) { return strings_live; }
