/*
 * Decompresses a zlib stream in three steps. It checks the two-byte header, inflates the deflate
 * blocks that follow, and then compares the output's Adler-32 with the four big-endian bytes after
 * the last block. BitReader supplies bits least significant first, plus whole byte runs for stored
 * blocks. Inflater reads each block header and dispatches to stored, fixed or dynamic decoding;
 * the last two share codes(), which reads canonical Huffman codes built by build_code through
 * decode. Output is capped at max_output bytes, and malformed input is reported as a sentence
 * naming the problem.
 */
#include "host/render/zlib_inflate.h"

#include <array>

namespace {

constexpr int MAX_CODE_BITS = 15;
constexpr int LITERAL_CODES = 288; // 286 in use; the fixed code defines 288
constexpr int DISTANCE_CODES = 32; // 30 in use
constexpr int END_OF_BLOCK = 256;

// Bits come least significant first; reading past the end gives zeros and
// marks the stream short, which the caller checks after each step.
class BitReader {
  public:
    BitReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // If the input runs out partway, this returns 0 at once and sets short_, dropping any bits
    // already gathered.
    uint32_t bits(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (position_ >= size_) {
                short_ = true;
                return 0;
            }
            // bit_ counts from the current byte's least significant bit.
            value |= static_cast<uint32_t>((data_[position_] >> bit_) & 1u) << i;
            if (++bit_ == 8) {
                bit_ = 0;
                ++position_;
            }
        }
        return value;
    }
    // Drops the rest of a partly read byte and does nothing on a boundary.
    void skip_to_byte() {
        if (bit_ != 0) {
            bit_ = 0;
            ++position_;
        }
    }
    // Whole bytes from a byte boundary; false when they run past the end.
    bool bytes(std::size_t count, const uint8_t*& start) {
        // position_ never passes size_, since bits() only advances after reading a byte in range,
        // so this subtraction cannot wrap and a huge count cannot overflow.
        if (count > size_ - position_) {
            short_ = true;
            return false;
        }
        start = data_ + position_;
        position_ += count;
        return true;
    }
    bool is_short() const { return short_; }

  private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    int bit_ = 0;
    bool short_ = false;
};

// A canonical Huffman code as counts per length and the symbols in code order.
struct HuffmanCode {
    // count[n] is how many symbols have an n-bit code; count[0] collects the unused symbols.
    std::array<uint16_t, MAX_CODE_BITS + 1> count{};
    // Symbols are sorted by code length and then by symbol number, which for a canonical code is
    // code order.
    std::array<uint16_t, LITERAL_CODES> symbol{};
};

// False when the lengths ask for more codes than there are bit patterns.
// A code with unused patterns is allowed (a lone distance code is one);
// reading an unused pattern is an error at decoding.
bool build_code(HuffmanCode& code, const uint8_t* lengths, int symbols) {
    // Only count is reset. symbol's first entries, one per used symbol, are rewritten, and decode
    // reads no further.
    code.count.fill(0);
    for (int s = 0; s < symbols; ++s)
        ++code.count[lengths[s]];
    // left is the number of patterns still free at each length, doubling per bit and losing that
    // length's codes. Lengths 1, 2, 2 leave 2 - 1 = 1, then 2 - 2 = 0, a full code; lengths 1, 1,
    // 1 give 2 - 3 < 0.
    int left = 1;
    for (int length = 1; length <= MAX_CODE_BITS; ++length) {
        left = left * 2 - code.count[length];
        if (left < 0)
            return false;
    }
    // offset[n] is where the n-bit symbols start in symbol; unused symbols are left out, so
    // offset[1] stays 0.
    std::array<uint16_t, MAX_CODE_BITS + 2> offset{};
    for (int length = 1; length <= MAX_CODE_BITS; ++length)
        offset[length + 1] = static_cast<uint16_t>(offset[length] + code.count[length]);
    // Placing symbols in increasing order within each length gives the canonical order that decode
    // expects.
    for (int s = 0; s < symbols; ++s) {
        if (lengths[s] != 0)
            code.symbol[offset[lengths[s]]++] = static_cast<uint16_t>(s);
    }
    return true;
}

// The next symbol, or -1 for a pattern the code does not use.
int decode(BitReader& in, const HuffmanCode& code) {
    int pattern = 0; // the bits read so far, first bit most significant
    int first = 0;   // the first pattern of this length
    int index = 0;   // where this length's symbols start
    // Codes of one length are consecutive numbers from first, so the bits so far form a code
    // exactly when pattern - first is below that length's count. For A=1, B=2, C=2 bits: a first
    // bit 1 gives 1 - 0, not below 1; first becomes 2 and index 1; a second bit 0 or 1 then gives
    // B or C.
    for (int length = 1; length <= MAX_CODE_BITS; ++length) {
        // Huffman codes arrive most significant bit first, unlike deflate's other fields, so each
        // new bit enters at the bottom.
        pattern |= static_cast<int>(in.bits(1));
        const int count = code.count[length];
        if (pattern - first < count)
            return code.symbol[index + pattern - first];
        index += count;
        first = (first + count) << 1;
        pattern <<= 1;
    }
    // Fifteen bits matched no length: a pattern that an incomplete code leaves free.
    return -1;
}

// clang-format off
constexpr uint16_t LENGTH_BASE[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t LENGTH_EXTRA[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t DISTANCE_BASE[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                        33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                        1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
constexpr uint8_t DISTANCE_EXTRA[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                        6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block gives the code-length code's lengths.
constexpr uint8_t CODE_LENGTH_ORDER[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
// clang-format on

class Inflater {
  public:
    // max_output bounds out_ for the whole stream, across all its blocks.
    Inflater(const uint8_t* data, std::size_t size, std::size_t max_output)
        : in_(data, size), max_output_(max_output) {}

    // The deflate blocks up to the last; empty text on success.
    std::string blocks() {
        bool last = false;
        while (!last) {
            // The first header bit marks the final block, and decoding stops after it.
            last = in_.bits(1) == 1;
            const uint32_t type = in_.bits(2);
            std::string problem;
            if (type == 0)
                problem = stored_block();
            else if (type == 1)
                problem = fixed_block();
            else if (type == 2)
                problem = dynamic_block();
            else
                problem = "a deflate block of the reserved type 3";
            // Reads past the end yield zeros, so a block can seem whole while decoded from them;
            // the short flag catches that.
            if (problem.empty() && in_.is_short())
                problem = "the compressed data ends inside a block";
            if (!problem.empty())
                return problem;
        }
        return {};
    }

    BitReader& input() { return in_; }
    std::vector<uint8_t>& output() { return out_; }

  private:
    std::string stored_block() {
        // A stored block starts on a byte boundary, and the rest of the header's byte is padding.
        in_.skip_to_byte();
        const uint8_t* header = nullptr;
        if (!in_.bytes(4, header))
            return "the compressed data ends inside a stored block's header";
        // The length and its one's complement are 16-bit little-endian.
        const unsigned length = header[0] | header[1] << 8;
        const unsigned complement = header[2] | header[3] << 8;
        if ((length ^ 0xFFFFu) != complement)
            return "a stored block whose length and its complement disagree";
        const uint8_t* bytes = nullptr;
        if (!in_.bytes(length, bytes))
            return "the compressed data ends inside a stored block";
        // out_ never exceeds max_output_, since every append is checked first, so this subtraction
        // cannot wrap.
        if (length > max_output_ - out_.size())
            return too_much();
        out_.insert(out_.end(), bytes, bytes + length);
        return {};
    }

    std::string fixed_block() {
        // The fixed codes are built once per Inflater and reused by every fixed block in the
        // stream.
        if (!fixed_built_) {
            std::array<uint8_t, LITERAL_CODES> lengths{};
            for (int s = 0; s < LITERAL_CODES; ++s)
                lengths[s] = static_cast<uint8_t>(s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8);
            // Both fixed codes fill their patterns exactly (144 and 8 eight-bit, 112 nine-bit and
            // 24 seven-bit literals; 32 five-bit distances), so build_code cannot fail here.
            build_code(fixed_literals_, lengths.data(), LITERAL_CODES);
            lengths.fill(5);
            build_code(fixed_distances_, lengths.data(), DISTANCE_CODES);
            fixed_built_ = true;
        }
        return codes(fixed_literals_, fixed_distances_);
    }

    std::string dynamic_block() {
        // Five bits allow up to 288 literal and 32 distance codes, so the check below refuses
        // counts past deflate's 286 and 30.
        const int literal_count = static_cast<int>(in_.bits(5)) + 257;
        const int distance_count = static_cast<int>(in_.bits(5)) + 1;
        const int length_code_count = static_cast<int>(in_.bits(4)) + 4;
        if (literal_count > 286 || distance_count > 30)
            return "a dynamic block with more codes than deflate has";

        std::array<uint8_t, 19> length_lengths{};
        // Entries past length_code_count stay zero, meaning unused.
        for (int i = 0; i < length_code_count; ++i)
            length_lengths[CODE_LENGTH_ORDER[i]] = static_cast<uint8_t>(in_.bits(3));
        HuffmanCode length_code;
        if (!build_code(length_code, length_lengths.data(), 19))
            return "a dynamic block whose code-length code is over-subscribed";

        // Literal and distance lengths are read as one run, so a repeat may carry on from the one
        // into the other.
        std::array<uint8_t, 286 + 30> lengths{};
        const int total = literal_count + distance_count;
        int filled = 0;
        while (filled < total) {
            const int symbol = decode(in_, length_code);
            if (in_.is_short())
                return "the compressed data ends inside a dynamic block's code lengths";
            if (symbol < 0)
                return "a dynamic block's code lengths use a pattern their code lacks";
            if (symbol < 16) {
                lengths[filled++] = static_cast<uint8_t>(symbol);
                continue;
            }
            uint8_t repeated = 0;
            int times = 0;
            // 16 repeats the previous length 3 to 6 times; 17 and 18 repeat zero 3 to 10 and 11 to
            // 138 times, since repeated starts at 0.
            if (symbol == 16) {
                if (filled == 0)
                    return "a dynamic block repeats a code length before the first";
                repeated = lengths[filled - 1];
                times = 3 + static_cast<int>(in_.bits(2));
            } else if (symbol == 17) {
                times = 3 + static_cast<int>(in_.bits(3));
            } else {
                times = 11 + static_cast<int>(in_.bits(7));
            }
            // With two lengths left, a 17 asking for three zeros is refused rather than written
            // past total.
            if (times > total - filled)
                return "a dynamic block's code lengths run past their count";
            for (int i = 0; i < times; ++i)
                lengths[filled++] = repeated;
        }
        // Without a code for symbol 256 the block could never end.
        if (lengths[END_OF_BLOCK] == 0)
            return "a dynamic block without an end-of-block code";

        HuffmanCode literals;
        HuffmanCode distances;
        // The literal code takes the first literal_count lengths, and the distance code takes the
        // distance_count after them.
        if (!build_code(literals, lengths.data(), literal_count) ||
            !build_code(distances, lengths.data() + literal_count, distance_count))
            return "a dynamic block whose codes are over-subscribed";
        return codes(literals, distances);
    }

    // Reads symbols until end of block: below 256 a byte, 256 the end, and above it a length
    // followed by a distance symbol and a copy.
    std::string codes(const HuffmanCode& literals, const HuffmanCode& distances) {
        for (;;) {
            const int symbol = decode(in_, literals);
            if (in_.is_short())
                return "the compressed data ends inside a block";
            if (symbol < 0)
                return "a literal or length pattern the block's code lacks";
            if (symbol == END_OF_BLOCK)
                return {};
            if (symbol < 256) {
                // Since out_ never exceeds max_output_, equality means there is no room for one
                // more byte.
                if (out_.size() == max_output_)
                    return too_much();
                out_.push_back(static_cast<uint8_t>(symbol));
                continue;
            }
            const int length_index = symbol - 257;
            // Symbols 286 and 287 exist only in the fixed code and carry no length.
            if (length_index >= 29)
                return "a length symbol deflate does not define";
            const std::size_t length =
                LENGTH_BASE[length_index] + in_.bits(LENGTH_EXTRA[length_index]);
            const int distance_symbol = decode(in_, distances);
            if (distance_symbol < 0)
                return "a distance pattern the block's code lacks";
            // Distance symbols 30 and 31 exist only in the fixed code and carry no distance.
            if (distance_symbol >= 30)
                return "a distance symbol deflate does not define";
            const std::size_t distance =
                DISTANCE_BASE[distance_symbol] + in_.bits(DISTANCE_EXTRA[distance_symbol]);
            // The check waits until both extra-bit reads are done, because zeros read past the end
            // would still make a plausible length and distance.
            if (in_.is_short())
                return "the compressed data ends inside a block";
            // A distance equal to out_.size() copies from the first byte; any larger distance
            // would reach before it.
            if (distance > out_.size())
                return "a distance back past the start of the data";
            if (length > max_output_ - out_.size())
                return too_much();
            // Byte by byte: the copy may overlap what it writes.
            std::size_t from = out_.size() - distance;
            // With distance 1 and length 4 after "a", this appends "aaaa", each read seeing the
            // byte just pushed; indexing anew each time survives the vector growing.
            for (std::size_t i = 0; i < length; ++i)
                out_.push_back(out_[from + i]);
        }
    }

    std::string too_much() const {
        return "more data than the " + std::to_string(max_output_) + " bytes expected";
    }

    BitReader in_;
    std::size_t max_output_;
    std::vector<uint8_t> out_;
    bool fixed_built_ = false;
    HuffmanCode fixed_literals_;
    HuffmanCode fixed_distances_;
};

// a is 1 plus the byte sum and b sums each step's a, both modulo 65521; bytes 97, 98 give a = 196,
// b = 98 + 196 = 294.
uint32_t adler32(const std::vector<uint8_t>& bytes) {
    constexpr uint32_t MOD = 65521;
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : bytes) {
        a = (a + byte) % MOD;
        b = (b + a) % MOD;
    }
    return b << 16 | a;
}

} // namespace

InflateResult zlib_inflate(const uint8_t* data, std::size_t size, std::size_t max_output) {
    InflateResult result;
    // The header is two bytes, the compression method and info byte and then the flags.
    if (size < 2) {
        result.error = "the compressed data is shorter than its header";
        return result;
    }
    const unsigned method = data[0];
    const unsigned flags = data[1];
    // The low four bits must name deflate (8), the window field must be at most 7, and the two
    // bytes as a big-endian number must divide by 31; e.g. 0x78 then 0x01 give 30721 = 31 x 991.
    if ((method & 0x0F) != 8 || (method >> 4) > 7 || (method << 8 | flags) % 31 != 0) {
        result.error = "the compressed data has no zlib header for deflate";
        return result;
    }
    // No dictionary can be supplied to this decoder, so streams that need one are refused.
    if ((flags & 0x20) != 0) {
        result.error = "the compressed data asks for a preset dictionary";
        return result;
    }

    Inflater inflater(data + 2, size - 2, max_output);
    result.error = inflater.blocks();
    if (!result.error.empty())
        return result;
    BitReader& in = inflater.input();
    // The Adler-32 starts at the byte boundary after the last block.
    in.skip_to_byte();
    const uint8_t* check = nullptr;
    if (!in.bytes(4, check)) {
        result.error = "the compressed data ends before its Adler-32 check";
        return result;
    }
    // The check value is stored most significant byte first, unlike deflate's own fields.
    const uint32_t expected = static_cast<uint32_t>(check[0]) << 24 |
                              static_cast<uint32_t>(check[1]) << 16 |
                              static_cast<uint32_t>(check[2]) << 8 | check[3];
    result.bytes = std::move(inflater.output());
    if (adler32(result.bytes) != expected) {
        result.error = "the data's Adler-32 check does not match";
        // On a mismatch the output is dropped, so a failed stream returns its error and no bytes.
        result.bytes.clear();
    }
    return result;
}
