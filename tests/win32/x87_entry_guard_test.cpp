// The guard at every module entry, built as module code is (x87 arithmetic):
// under the single precision a Direct3D host leaves, the guarded code runs
// at double precision, its result and its real argument come through whole,
// and the host gets its own control word back.
#include <cstdint>
#include <cstring>

#include "frame/x87_entry_guard.h"
#include "tests/win32/check_list.h"

static_assert(TESSEL_X87_MATH, "this test is built for x87 arithmetic");

namespace {

constexpr uint16_t HOST_SINGLE_PRECISION = 0x007F;

uint16_t control_word() {
    uint16_t word;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

void set_control_word(uint16_t word) {
    __asm__ __volatile__("fldcw %0" : : "m"(word) : "memory");
}

volatile double three = 3.0;
uint16_t word_inside = 0;

// The division is the entry's last arithmetic and feeds its result: gcc
// computes it at the return, which an object's destructor would already have
// put the host's word back in front of.
__attribute__((noinline)) double guarded_third() {
    return x87_guarded([] {
        word_inside = control_word();
        return 1.0 / three;
    });
}

// gcc loads a real argument where the function begins, before the guard's
// first statement, unless the entry names it to the guard.
__attribute__((noipa)) double guarded_third_of(double dividend) {
    return x87_guarded(dividend, [&] { return dividend / three; });
}

__attribute__((noinline)) double unguarded_third() {
    return 1.0 / three;
}

uint64_t bits_of(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

int main() {
    CheckList checks;
    const uint16_t host_word = control_word();
    set_control_word(HOST_SINGLE_PRECISION);
    const double guarded = guarded_third();
    const uint16_t word_after = control_word();
    const double guarded_of_tenth = guarded_third_of(0.1);
    const double unguarded = unguarded_third();
    set_control_word(host_word);

    checks.expect_equal<unsigned>(word_inside, X87_MODULE_CONTROL_WORD,
                                  "the control word inside a guarded entry");
    checks.expect_equal<unsigned>(word_after, HOST_SINGLE_PRECISION,
                                  "the host's control word after the entry");
    // 1/3 rounded to a double, as the 64-bit build computes it.
    checks.expect_equal<uint64_t>(bits_of(guarded), 0x3FD5555555555555u, "1/3 in a guarded entry");
    checks.expect_equal<uint64_t>(bits_of(guarded_of_tenth), bits_of(0.1 / 3.0),
                                  "0.1/3 from an argument in a guarded entry");
    // The fixture's own check: unguarded, the host's precision shows.
    checks.expect(bits_of(unguarded) != 0x3FD5555555555555u,
                  "1/3 without the guard is rounded to single precision");
    return checks.finish();
}
