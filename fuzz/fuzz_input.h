// A fuzzer's input read front to back. Past its end every byte reads 0, so a
// short input is a valid one and every field has a value.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

using RawValue = std::array<unsigned char, 8>;

class FuzzInput {
  public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool exhausted() const { return at_ >= size_; }

    void read(void* out, size_t count) {
        auto* bytes = static_cast<unsigned char*>(out);
        const size_t available = at_ < size_ ? size_ - at_ : 0;
        const size_t taken = count < available ? count : available;
        if (taken != 0)
            std::memcpy(bytes, data_ + at_, taken);
        std::memset(bytes + taken, 0, count - taken);
        at_ += count;
    }

    uint8_t byte() {
        uint8_t value;
        read(&value, 1);
        return value;
    }

    RawValue value() {
        RawValue value;
        read(value.data(), value.size());
        return value;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};
