// The live page's flight-file reader on arbitrary text. Besides memory and
// undefined behaviour: a refused file says why and leaves nothing read; a
// file that reads writes back to a text that reads to the same flight.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "web/src/flight_state_file.h"

namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "read_flight_file: %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SavedFlight flight;
    const std::string error = read_flight_file(text, flight);
    if (!error.empty()) {
        if (!flight.variables.empty() || !flight.panel.empty())
            fail("a refused file left variables or elements read");
        return 0;
    }
    // Written and read again, the flight writes the same text: nothing is
    // lost or changed on the way (NaN included, as the writer spells it).
    const std::string written = write_flight_file(flight);
    SavedFlight again;
    if (std::string second = read_flight_file(written, again); !second.empty())
        fail("its own text is refused: " + second);
    if (write_flight_file(again) != written)
        fail("a flight does not read back as itself");
    return 0;
}
