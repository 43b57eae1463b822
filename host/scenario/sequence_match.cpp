/*
 * Turns the observation log into sequence items and holds them against the items a file wrote.
 * sequence_items keeps key events, sounds and message boxes, and element calls only for the named
 * gauge. format_sequence_item renders each item as a file writes it. match_sequence wants the same
 * items in the same order. match_sequence_include only wants the items to appear in order, with
 * anything between them.
 */
#include "host/scenario/sequence_match.h"

#include <cstddef>
#include <variant>

#include "host/scenario/item_lists.h"

namespace {

// The item at `i`, or past the last one "nothing more".
std::string item_at(const std::vector<SequenceItem>& items, std::size_t i) {
    // Because an index past the end gives "nothing more", a failure still reads well when one list
    // is shorter than the other.
    return i < items.size() ? format_sequence_item(items[i]) : "nothing more";
}

std::string listed(const std::vector<SequenceItem>& items, std::size_t first = 0) {
    // Copies the tail from `first`, which must not exceed items.size(). In match_sequence_include
    // `from` is at most got.size(), because it is one past a found index.
    const std::vector<SequenceItem> rest(items.begin() + static_cast<std::ptrdiff_t>(first),
                                         items.end());
    return join_item_runs(rest, format_sequence_item);
}

} // namespace

std::string format_sequence_item(const SequenceItem& item) {
    struct Text {
        std::string operator()(const KeyEventRecord& event) const {
            return "event " + format_key_event(event);
        }
        std::string operator()(const SoundRecord& sound) const { return "sound " + sound.resource; }
        std::string operator()(const MessageBoxRecord& message) const {
            return "message " + format_message_box(message);
        }
        std::string operator()(const ElementCallRecord& call) const {
            return "call " + format_element_call(call);
        }
    };
    return std::visit(Text{}, item.what);
}

std::vector<SequenceItem> sequence_items(const std::vector<Observation>& observations,
                                         const std::string* calls_of) {
    // The item an observation stands for, if it stands for one.
    struct Item {
        const std::string* calls_of;
        std::optional<SequenceItem> operator()(const KeyEventRecord& event) const {
            return SequenceItem{event};
        }
        std::optional<SequenceItem> operator()(const SoundRecord& sound) const {
            return SequenceItem{sound};
        }
        std::optional<SequenceItem> operator()(const MessageBoxRecord& message) const {
            return SequenceItem{message};
        }
        std::optional<SequenceItem> operator()(const GaugeElementCall& call) const {
            // With calls_of null, every element call is dropped. Otherwise only calls on the gauge
            // with exactly that name are kept, and the gauge name itself is not part of the item.
            if (calls_of != nullptr && call.gauge == *calls_of)
                return SequenceItem{call.call};
            return std::nullopt;
        }
    };
    std::vector<SequenceItem> items;
    for (const Observation& observation : observations) {
        if (std::optional<SequenceItem> item = std::visit(Item{calls_of}, observation.what))
            items.push_back(std::move(*item));
    }
    return items;
}

std::optional<CheckFailure> match_sequence(const std::vector<SequenceItem>& wanted,
                                           const std::vector<SequenceItem>& got) {
    std::size_t i = 0;
    // Walks the shared prefix, stopping at the first mismatch or at the end of the shorter list.
    while (i < wanted.size() && i < got.size() && wanted[i] == got[i])
        ++i;
    // The check passes only when both lists are used up together. For wanted [A,B] and got
    // [A,B,C], i stops at 2 and the failure reads "sequence item 3: nothing more" against C.
    if (i == wanted.size() && i == got.size())
        return std::nullopt;
    return CheckFailure{"sequence item " + std::to_string(i + 1) + ": " + item_at(wanted, i),
                        item_at(got, i) + " (the sequence: " + listed(got) + ")"};
}

std::optional<CheckFailure> match_sequence_include(const std::vector<SequenceItem>& wanted,
                                                   const std::vector<SequenceItem>& got) {
    // Where the search for each wanted item starts: past the match of the one before.
    std::size_t from = 0;
    // The search is greedy: each wanted item takes its earliest match after the previous one. For
    // wanted [A,B] and got [B,A,B], A matches index 1, so B is searched from index 2 and found
    // there.
    for (std::size_t n = 0; n < wanted.size(); ++n) {
        std::size_t at = from;
        while (at < got.size() && !(got[at] == wanted[n]))
            ++at;
        if (at == got.size()) {
            std::string expected = "sequence including item " + std::to_string(n + 1) + ": " +
                                   format_sequence_item(wanted[n]);
            if (n == 0)
                return CheckFailure{expected, listed(got)};
            // The failure lists only what came after the previous wanted item's match. Here n is
            // that item's 1-based number.
            return CheckFailure{expected, listed(got, from) + " after item " + std::to_string(n)};
        }
        from = at + 1;
    }
    return std::nullopt;
}
