/*
 * Records which mouse areas and element callbacks a run reached, keyed by gauge name, so a gauge
 * kind loaded by several files is counted once. The watcher callbacks `element_called` and
 * `area_called` only set a `reached` flag on the entry at the area's or element's position.
 * `note_gauges` adds an entry for each callback-carrying area and element on the panel and gives
 * it a readable description. `counts` and `write` then walk the maps. `note_gauges` must run while
 * a file's gauges are still loaded, because the descriptions read the live gauge records.
 */
#include "host/scenario/scenario_coverage.h"

#include <cstdio>
#include <vector>

#include "host/controls/control_names.h"
#include "host/names/element_names.h"
#include "host/runtime/element_tree.h"
#include "host/runtime/panel.h"

namespace {

// Upper-case hexadecimal with a 0x prefix, for example 255 gives "0xFF". Sixteen bytes hold "0x",
// eight digits and the terminator.
std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// Formats "X,Y WxH", for example box(10, 20, 30, 40) gives "10,20 30x40".
std::string box(int64_t x, int64_t y, int64_t width, int64_t height) {
    return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" +
           std::to_string(height);
}

// The host's name tables name the gauges' controls and elements; what they
// do not name (a test module's) is named from its record: an area by its
// place among its parent's children and that parent's help id, an element by
// its kind, bitmap and variable.
std::string area_name(const GaugeInstance& gauge, std::size_t position) {
    // A name from the host's control table wins. The rest of the function builds a name from the
    // mouse list only when that table has none.
    if (const ControlName* control = find_control(gauge.name, position))
        return std::string(control->name);
    const MouseArea* list = gauge.mouse_list;
    struct Open {
        uint32_t help_id;
        int children;
    };
    std::vector<Open> open;
    int ordinal = 0;
    // Walks the list from its start through `position`, keeping a stack of open parents. Each
    // child bumps the innermost parent's count, so `ordinal` ends as the target's number among its
    // siblings. For example, PARENT with help 0x10, CHILD, CHILD at position 2 gives "child 2 of
    // help 0x10". A child with no open parent leaves `ordinal` as it was.
    for (std::size_t i = 0; i <= position; ++i) {
        const MouseArea& entry = list[i];
        if (entry.kind == AREA_PARENT) {
            open.push_back({entry.help_id, 0});
        } else if (entry.kind == AREA_END_PARENT && !open.empty()) {
            open.pop_back();
        } else if (entry.kind == AREA_CHILD && !open.empty()) {
            ordinal = ++open.back().children;
        }
    }
    std::string name = "child " + std::to_string(ordinal);
    // The help id is added only when a parent is still open at `position` and that parent's id is
    // not NO_HELP.
    if (!open.empty() && open.back().help_id != NO_HELP)
        name += " of help " + hex(open.back().help_id);
    return name;
}

// Builds "GAUGE element LABEL "NAME" at X,Y". NAME starts as the kind's name. A string element
// adds its first variable's token and replaces the position with its box. An icon adds its
// resource id and its variable's token. A declared element name replaces all of NAME but keeps the
// position part.
std::string element_description(const GaugeInstance& gauge, const ElementSlot& slot) {
    const ElementHeader& element = *slot.element;
    std::string name = element_kind_name(element.kind);
    uint32_t token = 0;
    std::string where =
        " at " + std::to_string(element.position.x) + "," + std::to_string(element.position.y);
    if (element.kind == KIND_STRING) {
        // The cast relies on the kind tag: KIND_STRING marks the header as the start of a
        // StringElement.
        const auto& window = reinterpret_cast<const StringElement&>(element);
        token = window.vars[0].token;
        where = " box " +
                box(element.position.x, element.position.y, window.box_width, window.box_height);
    } else if (element.kind == KIND_ICON) {
        name += " " + hex(element.resource_id);
        token = reinterpret_cast<const IconElement&>(element).var.token;
    }
    // A token of 0 is treated as "no variable" and left out of the name.
    if (token != 0)
        name += ", var " + hex(token);
    if (const char* declared = declared_element_name(gauge.name, slot.label))
        name = declared;
    return gauge.name + " element " + slot.label + " \"" + name + "\"" + where;
}

} // namespace

void ScenarioCoverage::element_called(const GaugeInstance& gauge, const ElementSlot& slot) {
    // The element's index is its offset in the gauge's `elements` vector, so `slot` must belong to
    // that vector. `operator[]` creates the entry if `note_gauges` has not yet described it.
    kinds_[gauge.name].elements[static_cast<std::size_t>(&slot - gauge.elements.data())].reached =
        true;
}

void ScenarioCoverage::area_called(const GaugeInstance& gauge, const PlacedArea& placed) {
    kinds_[gauge.name].areas[placed.position].reached = true;
}

// A description is written only while it is empty. The first gauge of a kind describes its
// targets, and `reached` flags set by earlier files survive later calls.
void ScenarioCoverage::note_gauges(const Panel& panel) {
    for (const auto& gauge : panel.gauges()) {
        GaugeKind& kind = kinds_[gauge->name];
        for (std::size_t slot = 0; slot < gauge->elements.size(); ++slot) {
            // Elements without a callback get no entry, so they never enter the counts.
            if (!element_has_callback(*gauge->elements[slot].element))
                continue;
            Target& target = kind.elements[slot];
            if (target.description.empty())
                target.description = element_description(*gauge, gauge->elements[slot]);
        }
        for (const PlacedArea& placed : gauge->mouse_layout.children) {
            if (placed.area->callback == nullptr)
                continue;
            Target& target = kind.areas[placed.position];
            if (target.description.empty())
                target.description =
                    gauge->name + " area " + std::to_string(placed.position) + " \"" +
                    area_name(*gauge, placed.position) + "\" box " +
                    box(placed.left, placed.top, placed.area->width, placed.area->height);
        }
    }
}

// Every map entry counts, including one created by a callback before `note_gauges` described it.
CoverageCounts ScenarioCoverage::counts() const {
    CoverageCounts counts;
    for (const auto& [name, kind] : kinds_) {
        for (const auto& [position, target] : kind.areas) {
            ++counts.areas;
            counts.areas_reached += target.reached ? 1 : 0;
        }
        for (const auto& [position, target] : kind.elements) {
            ++counts.elements;
            counts.elements_reached += target.reached ? 1 : 0;
        }
    }
    return counts;
}

void ScenarioCoverage::write(std::ostream& out) const {
    const CoverageCounts c = counts();
    out << "coverage: " << c.areas_reached << " of " << c.areas << " mouse areas, "
        << c.elements_reached << " of " << c.elements << " element callbacks\n";
    for (const auto& [name, kind] : kinds_) {
        // `kinds_` and both maps are ordered maps. The report therefore lists gauges by name,
        // areas before elements, each by position.
        for (const auto* targets : {&kind.areas, &kind.elements}) {
            for (const auto& [position, target] : *targets) {
                if (!target.reached)
                    out << "not reached: " << target.description << "\n";
            }
        }
    }
    out << std::flush;
}
