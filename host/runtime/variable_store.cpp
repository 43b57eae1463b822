/*
 * Keeps each token's value as 8 raw bytes in a map; reals go in and out by copying the double's
 * bytes, so a value set raw or as bytes can be read back as a real.
 */
#include "host/runtime/variable_store.h"

#include <cstring>

void VariableStore::set_real(uint32_t token, double value) {
    VariableBytes bytes{};
    std::memcpy(bytes.data(), &value, sizeof value);
    values_[token] = bytes;
}

void VariableStore::set_raw(uint32_t token, uint64_t raw) {
    VariableBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Byte i takes bits 8i to 8i+7, so raw 0x0102 stores 0x02 then 0x01, whatever the
        // machine's own byte order.
        bytes[i] = static_cast<unsigned char>(raw >> (8 * i));
    }
    values_[token] = bytes;
}

void VariableStore::set_bytes(uint32_t token, const VariableBytes& bytes) {
    values_[token] = bytes;
}

VariableBytes VariableStore::bytes(uint32_t token) const {
    auto found = values_.find(token);
    if (found != values_.end())
        return found->second;
    // An unset variable is the real 0.0, whose bytes are all zero.
    return VariableBytes{};
}

double VariableStore::real(uint32_t token) const {
    VariableBytes raw = bytes(token);
    double value;
    std::memcpy(&value, raw.data(), sizeof value);
    return value;
}
