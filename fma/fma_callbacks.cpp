// The windows' element callbacks. Seven windows have no variable and only
// pass the host's value back; LateralStateWindow's evaluation is what runs
// the whole annunciator.
#include "fma/fma_gauge.h"

double TESSEL_CALL window_value_passthrough(double value) {
    return x87_guarded(value, [&] { return value; });
}

double TESSEL_CALL lateral_state_callback(double value) {
    return x87_guarded(value, [&] {
        fma_evaluate();
        return value;
    });
}
