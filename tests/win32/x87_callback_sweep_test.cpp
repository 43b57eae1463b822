// x87_callback_sweep_test MODULES_DIR: every element and mouse callback of
// the three gauges gives the same result, bit for bit, whatever precision the
// host leaves the x87 unit at. The sweep runs twice over the same inputs, each
// time in a session of its own with freshly loaded modules: first with the
// host's usual calls, then with calls as an old host makes them (single
// precision, the stack aligned to 4). Both runs make the same calls in the
// same order, so each result of the second must equal its twin of the first.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frame/record_flags.h"
#include "host/controls/control_names.h"
#include "host/names/element_names.h"
#include "host/names/variable_names.h"
#include "host/runtime/callback_watcher.h"
#include "host/runtime/element_tree.h"
#include "host/runtime/module_call.h"
#include "host/session/panel_session.h"
#include "tests/win32/check_list.h"

namespace {

constexpr const char* GAUGES[] = {"Tessel_FMA", "Tessel_AP", "Tessel_NAV2"};

// Every real variable takes `real`, the radio's packed ones `frequency`:
// values whose arithmetic comes out otherwise at single precision.
struct Input {
    const char* real_name;
    double real;
    uint16_t frequency; // packed BCD without the hundred: 0x1080 is 110.80
};

constexpr Input INPUTS[] = {
    {"9.99", 9.99, 0x1080},
    {"-0.4", -0.4, 0x0001},
    {"1/3", 1.0 / 3.0, 0x1795},
    {"2/3", 2.0 / 3.0, 0x0815},
    {"Mach 0.78", 0.78, 0x1335},
    {"287.3 kt", 287.3, 0x0990},
    {"12345.67 ft", 12345.67, 0x1111},
    {"33333.33 ft", 33333.33, 0x1603},
    {"-1234.56 fpm", -1234.56, 0x2999},
    {"359.7 deg", 359.7, 0x3445},
    // Mach 0.5 in the variable's units (Mach times 20480), just above.
    {"10240.3", 10240.3, 0x0505},
};

std::string input_name(const Input& input) {
    char radio[16];
    std::snprintf(radio, sizeof radio, "1%02X.%02X", input.frequency >> 8, input.frequency & 0xFF);
    return std::string("input ") + input.real_name + ", radio " + radio;
}

void set_variables(VariableStore& variables, const Input& input) {
    for (const NamedVariable& variable : named_variables()) {
        if (variable.packed)
            variables.set_raw(variable.token, input.frequency);
        else
            variables.set_real(variable.token, input.real);
    }
}

// A real as it prints and as its bits, which the comparison reads.
std::string exact(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (0x%016" PRIX64 ")", value, bits);
    return text;
}

struct Outcome {
    std::string call;  // gauge, element or area, input
    std::string value; // exactly what the call gave
};

// Each element callback's result, as the host's frame brings the element up
// to date.
class ElementResults : public CallbackWatcher {
  public:
    explicit ElementResults(std::vector<Outcome>& outcomes) : outcomes_(outcomes) {}
    std::string input;

    void element_called(const GaugeInstance& gauge, const ElementSlot& element) override {
        const char* name = declared_element_name(gauge.name, element.label);
        outcomes_.push_back(
            {gauge.name + " " + (name ? name : "element " + element.label) + ", " + input,
             exact(*element.last_result)});
    }
    void area_called(const GaugeInstance&, const PlacedArea&) override {}

  private:
    std::vector<Outcome>& outcomes_;
};

// An area's callback called as the host calls it on a click; its result is
// the value returned and the key events it sent.
Outcome call_area(PanelSession& session, const GaugeInstance& gauge, const PlacedArea& area,
                  const std::string& input) {
    session.log().take_key_events();
    const int32_t result =
        call_module(area.area->callback, pack_click_point(0, 0), MOUSE_LEFT_SINGLE);
    std::string value = std::to_string(result);
    for (const KeyEventRecord& event : session.log().take_key_events())
        value += ", key " + format_key_event(event);
    const ControlName* control = find_control(gauge.name, area.position);
    const std::string name =
        control ? std::string(control->name) : "area " + std::to_string(area.position);
    return {gauge.name + " " + name + ", " + input, value};
}

// Every input, each in one frame (every element callback) and then a call of
// every mouse area's callback.
std::vector<Outcome> sweep(const std::string& modules_dir, CheckList& checks) {
    std::vector<Outcome> outcomes;
    PanelSession session(modules_dir);
    for (const char* gauge : GAUGES) {
        const std::string error = session.load_gauge(gauge);
        if (!checks.expect(error.empty(), error))
            return outcomes;
    }
    ElementResults elements(outcomes);
    session.panel().set_callback_watcher(&elements);
    for (const Input& input : INPUTS) {
        set_variables(session.variables(), input);
        elements.input = input_name(input);
        session.step();
        for (const auto& gauge : session.panel().gauges()) {
            for (const PlacedArea& area : gauge->mouse_layout.children) {
                if (area.area->callback != nullptr)
                    outcomes.push_back(call_area(session, *gauge, area, elements.input));
            }
        }
        session.log().forget_unchecked();
    }
    session.panel().set_callback_watcher(nullptr);
    for (const auto& gauge : session.panel().gauges()) {
        for (const ElementSlot& slot : gauge->elements) {
            if (element_has_callback(*slot.element))
                checks.expect(slot.last_result.has_value(),
                              gauge->name + " element " + slot.label + " was called");
        }
    }
    for (const std::string& complaint : session.panel().take_complaints())
        checks.expect(false, "host: " + complaint);
    return outcomes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::printf("usage: x87_callback_sweep_test MODULES_DIR\n");
        return 2;
    }
    CheckList checks;
    const std::vector<Outcome> usual = sweep(argv[1], checks);
    if (!checks.expect(enable_old_host_calls(), "the host makes calls as an old host does"))
        return checks.finish();
    const std::vector<Outcome> single = sweep(argv[1], checks);

    checks.expect(!usual.empty(), "the sweep called callbacks");
    checks.expect_equal(single.size(), usual.size(), "calls made at single precision");
    std::size_t compared = 0;
    for (; compared < usual.size() && compared < single.size(); ++compared) {
        const Outcome& expected = usual[compared];
        const Outcome& got = single[compared];
        if (!checks.expect_equal(got.call, expected.call, "the same call in both runs"))
            break;
        checks.expect_equal(got.value, expected.value, expected.call + ", at single precision");
    }
    std::printf("%zu results compared over %zu inputs\n", compared, std::size(INPUTS));
    return checks.finish();
}
