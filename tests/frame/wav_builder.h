// Small RIFF images for the sound player's tests, built chunk by chunk so a
// fixture shows exactly the layout it tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

class WavImage {
  public:
    WavImage& id(const char (&riff)[5]) {
        std::memcpy(id_, riff, 4);
        return *this;
    }
    WavImage& form(const char (&wave)[5]) {
        std::memcpy(form_, wave, 4);
        return *this;
    }
    // The RIFF length field; by default the bytes that follow it.
    WavImage& riff_length(uint32_t length) {
        riff_length_ = length;
        return *this;
    }
    // A chunk with its data, its pad byte when the length is odd (unless
    // `pad` is false), and optionally a length field that lies.
    WavImage& chunk(const char (&chunk_id)[5], const std::vector<unsigned char>& data,
                    bool pad = true, std::optional<uint32_t> declared_length = {}) {
        body_.insert(body_.end(), chunk_id, chunk_id + 4);
        put_u32(declared_length.value_or(static_cast<uint32_t>(data.size())));
        offsets_.push_back(12 + body_.size());
        body_.insert(body_.end(), data.begin(), data.end());
        if (pad && data.size() % 2 == 1)
            body_.push_back(0);
        return *this;
    }
    // Raw bytes after the chunks so far, such as a cut-off chunk header.
    WavImage& raw(const std::vector<unsigned char>& bytes) {
        body_.insert(body_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // Where the data of the n-th chunk starts, from the image start.
    size_t offset(size_t n) const { return offsets_.at(n); }

    std::vector<unsigned char> bytes() const {
        std::vector<unsigned char> image(id_, id_ + 4);
        const uint32_t length = riff_length_.value_or(static_cast<uint32_t>(4 + body_.size()));
        for (int shift = 0; shift < 32; shift += 8)
            image.push_back(static_cast<unsigned char>(length >> shift));
        image.insert(image.end(), form_, form_ + 4);
        image.insert(image.end(), body_.begin(), body_.end());
        return image;
    }

  private:
    void put_u32(uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            body_.push_back(static_cast<unsigned char>(value >> shift));
    }
    char id_[4] = {'R', 'I', 'F', 'F'};
    char form_[4] = {'W', 'A', 'V', 'E'};
    std::optional<uint32_t> riff_length_;
    std::vector<unsigned char> body_;
    std::vector<size_t> offsets_;
};

// A PCM format record of `record_bytes` (16, or 14 without the bits field).
inline std::vector<unsigned char> pcm_format(uint16_t channels, uint32_t rate, uint16_t bits,
                                             size_t record_bytes = 16) {
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    const uint32_t average = rate * align;
    const uint16_t fields16[] = {1, channels};
    std::vector<unsigned char> record;
    auto put = [&record](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            record.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    put(fields16[0], 2);
    put(fields16[1], 2);
    put(rate, 4);
    put(average, 4);
    put(align, 2);
    put(bits, 2);
    record.resize(record_bytes, 0);
    return record;
}

// Recognisable sample bytes: no two neighbours alike.
inline std::vector<unsigned char> samples(size_t count, unsigned char seed = 1) {
    std::vector<unsigned char> data(count);
    for (size_t i = 0; i < count; ++i)
        data[i] = static_cast<unsigned char>(seed + i * 7);
    return data;
}
