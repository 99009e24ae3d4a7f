// The namespaces that prefixes are bound to where a walk down a document
// stands. An element may declare thousands of prefixes and each name below
// it use one: a prefix is found in a probe or two of a table, however many
// are in scope, and an element's declarations go out of scope with it,
// bringing back what they hid.
#ifndef OCT_HOST_PREFIX_SCOPE_H
#define OCT_HOST_PREFIX_SCOPE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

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

    // FNV-1a, folded so that the low bits that pick a slot depend on all of
    // it: prefixes are short, and a call would cost more than their hash.
    static size_t hash_of(std::string_view prefix) {
        uint64_t hash = 0xcbf29ce484222325u;
        for (char c : prefix) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
        return static_cast<size_t>(hash ^ (hash >> 32));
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
