// The simulator's variables as the host holds them: 8 bytes per token.
// Every token reads as 0.0 until something sets it.
#pragma once

#include <array>
#include <cstdint>
#include <map>

using VariableBytes = std::array<unsigned char, 8>;

class VariableStore {
  public:
    void set_real(uint32_t token, double value);
    // The 8 bytes of `raw` in little-endian order, as the host delivers
    // packed values such as the radio's BCD frequency.
    void set_raw(uint32_t token, uint64_t raw);
    void set_bytes(uint32_t token, const VariableBytes& bytes);

    VariableBytes bytes(uint32_t token) const;
    double real(uint32_t token) const;
    bool was_set(uint32_t token) const { return values_.count(token) != 0; }

    void clear() { values_.clear(); }

  private:
    std::map<uint32_t, VariableBytes> values_;
};
