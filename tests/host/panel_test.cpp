// The host's services against a small gauge declared right here, driven
// through the same service table a module receives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/runtime/host_services.h"
#include "host/runtime/panel.h"

namespace fixture {

// Every callback below appends to this; tests compare it whole, so both which callbacks ran and
// their order are checked. SetUp and start() clear it.
std::vector<std::string> seen; // callbacks in the order they ran
// 1: update, erase and plot the probe; 2: update itself; 3: write one
// character more than the window holds
int echo_action = 0;
// When set, kill() leaves the mouse list registered, so the host's complaint about that can be
// tested.
bool skip_unregister = false;
// When set, install() passes the start of the root's host image instead of the word after it.
bool wrong_image_reference = false;
// The raw bytes of the last real handed to echo_callback, so stored bit patterns can be compared
// byte for byte rather than as doubles.
unsigned char echo_argument[8];
// The pointer and value probe_callback was last handed; they are checked against Probe.var and the
// real stored under token 0x12.
const HostVar* probe_var_seen = nullptr;
double probe_value_seen = 0.0;
// The two arguments of the most recent on_click; they keep their values until the next click.
uint32_t click_point = 0;
uint32_t click_action = 0;

// Every call the fixture makes goes through this table, so the host sees them as if a loaded
// module made them.
const HostServiceTable& services() {
    return *host_service_table();
}

// Declared ahead so the callbacks can reach elements defined further down.
extern StringElement Echo;
extern IconElement Probe;

// Writes its window text on every call, then, per echo_action, calls single-element services from
// inside itself. It returns twice its input, so a variable set to 21.0 leaves 42.0 as the slot's
// last result.
double TESSEL_CALL echo_callback(double value) {
    seen.push_back("echo");
    std::memcpy(echo_argument, &value, sizeof value);
    // With the terminator this fills all five bytes of the buffer the host gives a four-character
    // window.
    std::strcpy(Echo.text, "ABCD"); // exactly max_chars
    if (echo_action == 1) {
        // Runs Probe's callback at once, inside this one, which is why "probe" shows up twice in
        // that frame.
        services().element_update(&Probe.header);
        services().element_erase(&Probe.header);
        services().element_plot(&Echo.header);
    } else if (echo_action == 2) {
        // Asks to update the element whose callback is running; the host refuses and complains
        // instead of recursing.
        services().element_update(&Echo.header);
    } else if (echo_action == 3) {
        // Six bytes with the terminator go into a five-byte buffer, so the last byte lands just
        // past it.
        std::strcpy(Echo.text, "ABCDE");
    }
    return value * 2;
}

// Its constant result only marks that Group's nested child was reached.
double TESSEL_CALL inner_callback(double) {
    seen.push_back("inner");
    return 7.0;
}

// Reads the variable's bytes as a double; the host has to refresh them before this call for the
// value to match what a test set.
double TESSEL_CALL probe_callback(HostVar* var) {
    seen.push_back("probe");
    probe_var_seen = var;
    std::memcpy(&probe_value_seen, var->value, sizeof probe_value_seen);
    return 1.0;
}

// point packs the offset inside the area, x in the low 16 bits and y in the high 16, as the click
// test checks.
int32_t TESSEL_CALL on_click(uint32_t point, uint32_t action) {
    seen.push_back("click");
    click_point = point;
    click_action = action;
    return 0;
}

// Declared ahead so each element can point back at the gauge before its definition.
extern GaugeHeader header;

// vars[1] has token 0 and is prefilled with 0xAB bytes so a test can see the host leave it
// untouched; max_chars of 4 gives a five-byte text buffer.
StringElement Echo = {
    .header = {.kind = KIND_STRING, .resource_id = NO_RESOURCE, .gauge = &header},
    .vars = {{.token = 0x10},
             {.value = {0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB}},
             {.token = 0x11}},
    .callback = echo_callback,
    .max_chars = 4,
};
// Nested under Group, so it gets label "2.1"; max_chars of 3 gives a four-byte buffer.
StringElement Inner = {
    .header = {.kind = KIND_STRING, .resource_id = NO_RESOURCE, .gauge = &header},
    .callback = inner_callback,
    .max_chars = 3,
};
// Child lists end with a null entry.
ElementHeader* group_children[] = {&Inner.header, nullptr};
StaticImageElement Group = {
    .header = {.kind = KIND_STATIC_IMAGE, .gauge = &header, .children = group_children}};
// The one element with a resource and a single variable rather than an array of them.
IconElement Probe = {
    .header = {.kind = KIND_ICON, .resource_id = 0x1100, .gauge = &header},
    .var = {.token = 0x12},
    .callback = probe_callback,
    .image_count = 1,
};
// This order sets labels 1, 2 and 3; evaluation walks it in order, descending into Group before
// reaching Probe.
ElementHeader* root_children[] = {&Echo.header, &Group.header, &Probe.header, nullptr};
StaticImageElement Root = {
    .header = {.kind = KIND_STATIC_IMAGE, .gauge = &header, .children = root_children}};
// The gauge's element list: one root, null-terminated.
ElementHeader* elements[] = {&Root.header, nullptr};

// One child area at x 5, y 5, 10 by 10, bracketed by a parent row and its end row; the last row
// ends the whole list.
MouseArea areas[] = {
    {AREA_PARENT, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, 0},
    {AREA_CHILD, 5, 5, 10, 10, 5, 0, 0x20000000, 0, on_click, 0},
    {AREA_END_PARENT, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, 0},
    {AREA_END_LIST, 0, 0, 0, 0, -1, 0, 0, 0, nullptr, 0},
};

uint32_t TESSEL_CALL query() {
    return services().element_list_query(&Root.header);
}
// The mouse list is tied to Root.host_image, which the host fills in during element_list_install,
// so these calls must stay in this order; normally it gets the word after the image's start.
void TESSEL_CALL install(uint32_t param) {
    services().element_list_install(&Root.header, param);
    auto* image = static_cast<uint32_t*>(Root.host_image);
    services().mouse_list_install(areas, &header, wrong_image_reference ? image : image + 1);
    services().mouse_list_register(areas, &header);
}
void TESSEL_CALL initialize() {
    services().element_list_initialize(&Root.header);
}
void TESSEL_CALL update() {
    services().element_list_update(&Root.header);
}
void TESSEL_CALL generate(uint32_t param) {
    services().element_list_generate(&Root.header, param);
}
void TESSEL_CALL draw() {
    services().element_list_plot(&Root.header);
}
// Unregisters the mouse list before killing the elements; skipping that step is what the host
// reports as a list still registered.
void TESSEL_CALL kill() {
    if (!skip_unregister)
        services().mouse_list_unregister(areas, &header);
    services().element_list_kill(&Root.header);
}

// Wires each entry point above into the record the host adopts; the tests adopt it under the same
// name.
GaugeHeader header = {.version = GAUGE_VERSION,
                      .name = "Fixture",
                      .elements = elements,
                      .query = query,
                      .install = install,
                      .initialize = initialize,
                      .update = update,
                      .generate = generate,
                      .draw = draw,
                      .kill = kill,
                      .reserved = 0,
                      .size_hint = 100,
                      .host_words = {}};

} // namespace fixture

namespace {

class PanelTest : public testing::Test {
  protected:
    // The switches are globals shared by all tests, so each is reset before the fixture is
    // adopted; an empty error text means adoption went through.
    void SetUp() override {
        fixture::seen.clear();
        fixture::echo_action = 0;
        fixture::skip_unregister = false;
        fixture::wrong_image_reference = false;
        ASSERT_EQ(panel.adopt_gauge("Fixture", &fixture::header), "");
        gauge = panel.current();
        ASSERT_NE(gauge, nullptr);
    }

    // Runs the gauge's startup routines and requires no complaints, then clears seen so a test
    // sees only the callbacks it triggers afterwards.
    void start() {
        panel.start(*gauge);
        ASSERT_EQ(panel.take_complaints(), std::vector<std::string>{});
        fixture::seen.clear();
    }

    // True when any complaint contains part, so tests match a phrase rather than a whole message.
    static bool mentions(const std::vector<std::string>& complaints, const std::string& part) {
        for (const std::string& complaint : complaints) {
            if (complaint.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    Panel panel;
    // Declared after panel, so the binding is made once panel exists and ends before panel is
    // destroyed.
    ServiceBinding services{panel};
    GaugeInstance* gauge = nullptr;
};

TEST_F(PanelTest, EvaluatesRootFirstThenEachChildListDepthFirst) {
    start();
    std::vector<std::string> labels;
    for (const ElementSlot& slot : gauge->elements)
        labels.push_back(slot.label);
    // Root is "0", its children "1" to "3", and Group's child "2.1" comes right after its parent:
    // the vector holds the tree depth first.
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "1", "2", "2.1", "3"}));
    // slot_at goes by root-child number, not vector position: slot 3 is Probe, while elements[3]
    // is Inner.
    EXPECT_EQ(gauge->slot_at(3)->element, &fixture::Probe.header);
    EXPECT_EQ(gauge->root_child_count(), 3u);

    panel.run_frame();
    // One frame runs each callback once, in the same depth-first order, with a single generate
    // call given 0 and a single plot.
    EXPECT_EQ(fixture::seen, (std::vector<std::string>{"echo", "inner", "probe"}));
    EXPECT_EQ(gauge->generate_calls, 1u);
    EXPECT_EQ(gauge->last_generate_param, 0u);
    EXPECT_EQ(gauge->plot_calls, 1u);
    EXPECT_EQ(panel.take_complaints(), std::vector<std::string>{});
}

TEST_F(PanelTest, RefreshesEveryVariableJustBeforeTheCallback) {
    start();
    panel.run_frame();
    double unset;
    std::memcpy(&unset, fixture::echo_argument, sizeof unset);
    EXPECT_EQ(unset, 0.0); // nothing set yet: every variable reads 0.0

    // Raw bits are stored unchanged, and the echo argument is compared to them byte for byte
    // below.
    panel.variables().set_raw(0x10, 0x7FF8000000001795);
    panel.variables().set_real(0x11, 4.5);
    panel.variables().set_real(0x12, -3.25);
    panel.run_frame();

    // The string callback gets vars[0]'s 8 bytes exactly as stored.
    const unsigned char raw[8] = {0x95, 0x17, 0, 0, 0, 0, 0xF8, 0x7F};
    EXPECT_EQ(std::memcmp(fixture::echo_argument, raw, 8), 0);
    EXPECT_EQ(std::memcmp(fixture::Echo.vars[0].value, raw, 8), 0);
    double third;
    std::memcpy(&third, fixture::Echo.vars[2].value, sizeof third);
    EXPECT_EQ(third, 4.5);
    // A slot with token 0 names no variable: left as it was, callback still called.
    EXPECT_EQ(fixture::Echo.vars[1].value[0], 0xAB);
    // Probe runs last, gets its own variable, and sees the value set under 0x12.
    EXPECT_EQ(fixture::seen.back(), "probe");
    EXPECT_EQ(fixture::probe_var_seen, &fixture::Probe.var);
    EXPECT_EQ(fixture::probe_value_seen, -3.25);
    EXPECT_EQ(gauge->slot_at(3)->last_result, 1.0);
    EXPECT_EQ(gauge->slot_at(2)->last_result, std::nullopt); // a static image has no result

    // 21.0 under 0x10 makes echo return 42.0, which slot 1 keeps as last_result.
    panel.variables().set_real(0x10, 21.0);
    panel.run_frame();
    EXPECT_EQ(gauge->slot_at(1)->last_result, 42.0);
}

TEST_F(PanelTest, GivesEachWindowItsOwnBufferOfMaxCharsPlusOne) {
    start();
    // Pointer fields of the packed records are read into locals first: on
    // 64-bit builds they sit at 4-byte offsets.
    ElementSlot& echo = *gauge->slot_at(1);
    char* echo_text = fixture::Echo.text;
    char* inner_text = fixture::Inner.text;
    // Buffers are max_chars + 1 bytes: 5 for Echo, 4 for Inner, which sits at vector position 3.
    EXPECT_EQ(echo.text_size, 5u);
    EXPECT_EQ(echo_text, echo.text.get());
    EXPECT_EQ(gauge->elements[3].text_size, 4u);
    EXPECT_NE(inner_text, echo_text);
    EXPECT_EQ(fixture::Echo.vars[0].host_ref, 1u); // bound
    EXPECT_EQ(fixture::Echo.vars[1].host_ref, 0u); // token 0: nothing to bind

    panel.run_frame();
    // What the callback wrote into the window is what the host's buffer holds.
    EXPECT_STREQ(echo.text.get(), "ABCD");

    // A new initialize hands out a fresh, empty buffer.
    panel.kill(*gauge);
    panel.install(*gauge, 0);
    panel.initialize(*gauge);
    EXPECT_EQ(panel.take_complaints(), std::vector<std::string>{});
    // Read again because initialize replaced the buffer the element points at.
    echo_text = fixture::Echo.text;
    EXPECT_EQ(echo_text, gauge->slot_at(1)->text.get());
    EXPECT_STREQ(echo_text, "");
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro when building with the address sanitizer.
#define TESSEL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature; the nested #if keeps compilers without it
// from parsing the call.
#define TESSEL_TEST_ASAN 1
#endif
#endif

#if defined(TESSEL_TEST_ASAN)
// The buffer is allocated on its own and no larger than max_chars + 1, so a
// gauge writing one byte past its window is caught at that byte.
TEST_F(PanelTest, AWritePastTheWindowIsCaught) {
    start();
    fixture::echo_action = 3;
    // The death message is matched against the sanitizer's report of the out-of-bounds write.
    EXPECT_DEATH(panel.run_frame(), "heap-buffer-overflow");
}
#endif

TEST_F(PanelTest, SingleElementServicesFromInsideACallback) {
    start();
    fixture::echo_action = 1;
    panel.run_frame();
    // Probe runs inside echo through element_update, then the frame goes on to inner and to probe
    // again.
    EXPECT_EQ(fixture::seen, (std::vector<std::string>{"echo", "probe", "inner", "probe"}));
    // Each record names the service and the element's label, Probe "3" and Echo "1"; erase and
    // plot ran no callback, as seen shows.
    EXPECT_EQ(panel.log().take_element_calls("Fixture"),
              (std::vector<ElementCallRecord>{
                  {"element_update", "3"}, {"element_erase", "3"}, {"element_plot", "1"}}));
    EXPECT_EQ(panel.take_complaints(), std::vector<std::string>{});
}

TEST_F(PanelTest, RefusesToRunACallbackFromInsideItself) {
    start();
    fixture::echo_action = 2;
    panel.run_frame();
    // The frame still completes as usual; only the recursive update is refused, though it is still
    // logged.
    EXPECT_EQ(fixture::seen, (std::vector<std::string>{"echo", "inner", "probe"}));
    EXPECT_TRUE(mentions(panel.take_complaints(), "from inside its own callback"));
    EXPECT_EQ(panel.log().take_element_calls("Fixture"),
              (std::vector<ElementCallRecord>{{"element_update", "1"}}));
}

TEST_F(PanelTest, InstallHangsTheHostRecordOnTheRoot) {
    start();
    void* host_image = fixture::Root.host_image;
    // The root's host image is the gauge instance's own image record.
    EXPECT_EQ(host_image, &gauge->image_record);
    EXPECT_TRUE(gauge->mouse_registered);

    panel.kill(*gauge);
    fixture::wrong_image_reference = true;
    // With the flag set, install passes the record's start, which the host reports.
    panel.install(*gauge, 0);
    EXPECT_TRUE(mentions(panel.take_complaints(), "image reference"));
}

TEST_F(PanelTest, ClickHandsTheAreaThePointAndTheAction) {
    start();
    EXPECT_TRUE(panel.click(*gauge, 7, 9));
    // A click at 7,9 in the box at 5,5 gives offsets 2 and 4, packed as 2 | 4 << 16.
    EXPECT_EQ(fixture::click_point, 2u | 4u << 16);
    EXPECT_EQ(fixture::click_action, 0x20000000u);
    EXPECT_TRUE(panel.click(*gauge, 14, 14));
    EXPECT_FALSE(panel.click(*gauge, 15, 14)); // half-open box
    // x 4 lies left of the box's edge at 5.
    EXPECT_FALSE(panel.click(*gauge, 4, 5));
    EXPECT_EQ(fixture::seen, (std::vector<std::string>{"click", "click"}));
}

TEST_F(PanelTest, NoCallbackRunsAfterKill) {
    start();
    panel.kill(*gauge);
    EXPECT_EQ(panel.take_complaints(), std::vector<std::string>{});
    panel.run_frame();
    EXPECT_FALSE(panel.click(*gauge, 7, 9));
    // A single-element service after kill runs nothing and draws the complaint checked below.
    fixture::services().element_update(&fixture::Echo.header);
    EXPECT_EQ(fixture::seen, std::vector<std::string>{});
    EXPECT_TRUE(mentions(panel.take_complaints(), "before element_list_initialize"));
    // The text stays readable after kill.
    EXPECT_NE(gauge->slot_at(1)->text, nullptr);

    panel.install(*gauge, 0);
    panel.run_frame(); // installed but not initialized: still nothing runs
    // Its clips and variables come with initialize, so no click reaches it yet.
    EXPECT_FALSE(panel.click(*gauge, 7, 9));
    EXPECT_EQ(fixture::seen, std::vector<std::string>{});
    panel.initialize(*gauge);
    panel.run_frame();
    EXPECT_TRUE(panel.click(*gauge, 7, 9));
    EXPECT_EQ(fixture::seen, (std::vector<std::string>{"echo", "inner", "probe", "click"}));
    EXPECT_EQ(panel.take_complaints(), std::vector<std::string>{});
}

TEST_F(PanelTest, KillThatLeavesTheMouseListRegisteredIsReported) {
    start();
    fixture::skip_unregister = true;
    panel.kill(*gauge);
    EXPECT_TRUE(mentions(panel.take_complaints(), "mouse list is registered"));
    // The click still fails because the gauge was killed.
    EXPECT_FALSE(panel.click(*gauge, 7, 9));
}

TEST_F(PanelTest, RoutinesRunInTheOrderTheScenarioGives) {
    // Initialize before any install: the gauge runs, but no click reaches it.
    panel.initialize(*gauge);
    EXPECT_EQ(panel.take_complaints(), std::vector<std::string>{});
    panel.run_frame();
    EXPECT_FALSE(fixture::seen.empty());
    // Kill twice, then initialize with no install between: frames run again.
    start();
    panel.kill(*gauge);
    panel.kill(*gauge);
    EXPECT_EQ(panel.take_complaints(), std::vector<std::string>{});
    fixture::seen.clear();
    panel.run_frame();
    EXPECT_EQ(fixture::seen, std::vector<std::string>{});
    panel.initialize(*gauge);
    panel.run_frame();
    EXPECT_FALSE(fixture::seen.empty());
    EXPECT_EQ(panel.take_complaints(), std::vector<std::string>{});
}

TEST_F(PanelTest, RecordsOfOneGaugeCannotBeAdoptedTwice) {
    // The same header under another name is refused, leaving the gauge from SetUp the only one.
    EXPECT_NE(panel.adopt_gauge("Again", &fixture::header), "");
    EXPECT_EQ(panel.gauges().size(), 1u);
}

TEST_F(PanelTest, ServicesWithStrangeArgumentsAreReported) {
    start();
    // An element no loaded gauge lists; each of the four calls below should draw exactly one
    // complaint and run no callback.
    StringElement stray = {.header = {.kind = KIND_STRING}};
    fixture::services().element_update(&stray.header);
    fixture::services().element_list_update(&fixture::Echo.header); // not the root
    fixture::services().lookup_var(nullptr);
    GaugeHeader other{};
    fixture::services().mouse_list_register(fixture::areas, &other);
    std::vector<std::string> complaints = panel.take_complaints();
    EXPECT_EQ(complaints.size(), 4u);
    EXPECT_TRUE(mentions(complaints, "element of no loaded gauge"));
    EXPECT_TRUE(mentions(complaints, "not its root"));
    EXPECT_TRUE(mentions(complaints, "null variable"));
    EXPECT_TRUE(mentions(complaints, "header of no loaded gauge"));
    EXPECT_EQ(fixture::seen, std::vector<std::string>{});
}

TEST(PanelServices, LookupVarCopiesTheStoreAndUnboundPanelsAreIgnored) {
    // Declared outside the panel's scope so it outlives both the panel and its binding.
    HostVar var{.token = 0x51};
    {
        Panel panel;
        ServiceBinding services(panel);
        panel.variables().set_real(0x51, 270.5);
        host_service_table()->initialize_var(&var);
        // The first variable bound under this panel gets reference 1.
        EXPECT_EQ(var.host_ref, 1u);
        host_service_table()->lookup_var(&var);
        double value;
        std::memcpy(&value, var.value, sizeof value);
        EXPECT_EQ(value, 270.5);
    }
    // The binding ended with its scope, leaving the table bound to no panel.
    EXPECT_EQ(service_panel(), nullptr);
    var.value[0] = 0x5A;
    host_service_table()->lookup_var(&var); // no panel: nothing happens
    // A key event with no panel bound is ignored in the same way.
    host_service_table()->trigger_key_event(0x10000, 1);
    EXPECT_EQ(var.value[0], 0x5A);
}

TEST(ServiceBinding, ASecondLiveBindingIsRefusedNotTakenOver) {
    Panel first;
    Panel second;
    ServiceBinding first_binding(first);
    ASSERT_TRUE(first_binding.bound());
    {
        // A binding made while another is live is refused, and the first stays in force.
        ServiceBinding second_binding(second);
        EXPECT_FALSE(second_binding.bound());
        EXPECT_EQ(service_panel(), &first);
        // A panel the table is not bound to refuses to adopt, and says why.
        EXPECT_EQ(second.adopt_gauge("Fixture", &fixture::header),
                  "the host services are bound to another panel");
        EXPECT_TRUE(second.gauges().empty());
    }
    // The refused binding's end leaves the first one in place.
    EXPECT_EQ(service_panel(), &first);
}

TEST(ServiceBinding, APanelLoadsNothingUnboundAndBindsOnceTheLastBindingEnds) {
    Panel panel;
    {
        // A binding made and ended in this scope leaves the table unbound afterwards.
        Panel other;
        ServiceBinding other_binding(other);
    }
    EXPECT_EQ(service_panel(), nullptr);
    EXPECT_EQ(panel.adopt_gauge("Fixture", &fixture::header),
              "the host services are bound to no panel");
    // Loading a module is refused the same way as adopting a gauge.
    EXPECT_EQ(panel.load_module("Tessel_NAV2"), "the host services are bound to no panel");
    // Binding succeeds once no other binding is live.
    ServiceBinding binding(panel);
    EXPECT_TRUE(binding.bound());
    EXPECT_EQ(service_panel(), &panel);
}

} // namespace
