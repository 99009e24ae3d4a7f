// The namespaces that prefixes are bound to where a walk down a document
// stands. An element may declare thousands of prefixes and each name below
// it use one: a prefix is found in a probe or two of a table, however many
// are in scope, and an element's declarations go out of scope with it,
// bringing back what they hid. The prefix xml is bound in every document,
// to the XML namespace, without a declaration.
#ifndef OCT_HOST_PREFIX_SCOPE_H
#define OCT_HOST_PREFIX_SCOPE_H

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

inline constexpr char kXmlNamespace[] = "http://www.w3.org/XML/1998/namespace";

// Ns is how a namespace is held; Ns() stands for none. The prefixes and
// namespaces are views into the document, which outlives the scope.
//
// The table is probed linearly and its slots are only ever filled in the
// order the bindings were made, growing included: the last filled slot can
// then be emptied again as if it had never been filled, and bindings end
// last first.
template <typename Ns>
class prefix_scope {
  public:
    prefix_scope() { bind("xml", Ns(kXmlNamespace)); }

    // Where the scope stands, for leave to come back to.
    size_t mark() const { return bindings_.size(); }

    void bind(std::string_view prefix, Ns ns) {
        if (2 * (bindings_.size() + 1) > slots_.size()) grow();
        size_t hash = hash_of(prefix);
        size_t &innermost = innermost_of(prefix, hash);
        bindings_.push_back({prefix, ns, innermost, hash});
        innermost = bindings_.size() - 1;
    }

    // Ends the bindings made since mark.
    void leave(size_t mark) {
        for (; bindings_.size() > mark; bindings_.pop_back())
            innermost_of(bindings_.back().prefix, bindings_.back().hash) = bindings_.back().hidden;
    }

    // The namespace bound to prefix, or Ns() when none is.
    Ns find(std::string_view prefix) const {
        size_t binding = prefix.empty()   ? unprefixed_
                         : slots_.empty() ? kNone
                                          : slots_[slot_of(prefix, hash_of(prefix))].binding;
        return binding == kNone ? Ns() : bindings_[binding].ns;
    }

  private:
    static constexpr size_t kNone = SIZE_MAX;

    struct Binding {
        std::string_view prefix;
        Ns ns;
        size_t hidden;  // the binding of the prefix that this one hides, or kNone
        size_t hash;
    };
    // The innermost binding of a prefix, or kNone; with the prefix's hash,
    // so that a probe reads the binding only when the hash is the same.
    struct Slot {
        size_t binding = kNone;
        size_t hash = 0;
    };

    // SipHash-2-4 under a key drawn once a process: a document cannot be
    // written to make its prefixes share slots and the look-ups walk long
    // runs of them, as it could against a hash known beforehand.
    static size_t hash_of(std::string_view prefix) {
        static const std::array<uint64_t, 2> key = [] {
            std::random_device random;
            auto draw = [&random] { return uint64_t{random()} << 32 | random(); };
            return std::array<uint64_t, 2>{draw(), draw()};
        }();
        return static_cast<size_t>(siphash(key, prefix));
    }

    static uint64_t siphash(const std::array<uint64_t, 2> &key, std::string_view text) {
        static_assert(std::endian::native == std::endian::little,
                      "words are read little end first");
        uint64_t v[4] = {key[0] ^ 0x736f6d6570736575u, key[1] ^ 0x646f72616e646f6du,
                         key[0] ^ 0x6c7967656e657261u, key[1] ^ 0x7465646279746573u};
        auto rounds = [&v](int count) {
            for (int i = 0; i < count; ++i) {
                v[0] += v[1], v[1] = std::rotl(v[1], 13), v[1] ^= v[0], v[0] = std::rotl(v[0], 32);
                v[2] += v[3], v[3] = std::rotl(v[3], 16), v[3] ^= v[2];
                v[0] += v[3], v[3] = std::rotl(v[3], 21), v[3] ^= v[0];
                v[2] += v[1], v[1] = std::rotl(v[1], 17), v[1] ^= v[2], v[2] = std::rotl(v[2], 32);
            }
        };
        auto absorb = [&](uint64_t word) {
            v[3] ^= word;
            rounds(2);
            v[0] ^= word;
        };
        size_t whole = text.size() & ~size_t{7};
        for (size_t at = 0; at < whole; at += 8) {
            uint64_t word = 0;
            std::memcpy(&word, text.data() + at, sizeof word);
            absorb(word);
        }
        uint64_t last = uint64_t{text.size()} << 56;
        for (size_t at = whole; at < text.size(); ++at)
            last |= uint64_t{static_cast<unsigned char>(text[at])} << (8 * (at - whole));
        absorb(last);
        v[2] ^= 0xff;
        rounds(4);
        return v[0] ^ v[1] ^ v[2] ^ v[3];
    }

    // Where the innermost binding of prefix is kept. The empty prefix, that
    // of the default namespace, is looked up at nearly every element of most
    // documents: it is kept apart from the table.
    size_t &innermost_of(std::string_view prefix, size_t hash) {
        if (prefix.empty()) return unprefixed_;
        Slot &slot = slots_[slot_of(prefix, hash)];
        slot.hash = hash;
        return slot.binding;
    }

    // The slot that holds the innermost binding of prefix, or the empty one
    // where it goes.
    size_t slot_of(std::string_view prefix, size_t hash) const {
        size_t mask = slots_.size() - 1;
        size_t s = hash & mask;
        auto other = [&](const Slot &slot) {
            return slot.binding != kNone &&
                   (slot.hash != hash || bindings_[slot.binding].prefix != prefix);
        };
        while (other(slots_[s])) s = (s + 1) & mask;
        return s;
    }

    void grow() {
        slots_.assign(std::max<size_t>(16, 2 * slots_.size()), Slot());
        for (size_t b = 0; b < bindings_.size(); ++b) {
            const Binding &binding = bindings_[b];
            if (!binding.prefix.empty())
                slots_[slot_of(binding.prefix, binding.hash)] = {b, binding.hash};
        }
    }

    std::vector<Binding> bindings_;  // in the order they were made
    std::vector<Slot> slots_;        // a power of two of them
    size_t unprefixed_ = kNone;      // the innermost binding of the empty prefix
};

#endif
