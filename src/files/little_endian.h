// little_endian.h -- the program's own files, value by value, little-endian: putting bytes and reading them back
// checked
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

inline void put_le(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline std::uint64_t get_le(const std::uint8_t* at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

// A value read from a file lies within this many pixels, ticks or units of 0 unless its reader says otherwise:
// anything beyond is a damaged file that would lead the rules' arithmetic astray.
constexpr float farthest_real = 1e6f;
constexpr int farthest_whole = 1000000;

// The two ends of a walk over a record's values: a list of fields written once, walked by a writer to make the
// bytes and by a reader to take them back. Each reader call names the range its field may hold.
struct value_writer {
    std::vector<std::uint8_t>& out;
    void byte(std::uint8_t& value, std::uint8_t = 255) { out.push_back(value); }
    void flag(bool& value) { out.push_back(value ? 1 : 0); }
    void whole(int& value, int = -farthest_whole, int = farthest_whole) {
        put_le(out, static_cast<std::uint32_t>(value), 4);
    }
    void word(std::uint32_t& value) { put_le(out, value, 4); }
    void wide(std::uint64_t& value) { put_le(out, value, 8); }
    void signed_wide(long& value, long = 0, long = 0) { put_le(out, static_cast<std::uint64_t>(value), 8); }
    void real(float& value, float = -farthest_real, float = farthest_real) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        put_le(out, bits, 4);
    }
    void bytes(std::uint8_t* values, std::size_t count) { out.insert(out.end(), values, values + count); }
};

// Reads what value_writer wrote. `good` turns false at the first value missing or out of its range; the values
// read after that are not to be used.
struct value_reader {
    const std::uint8_t* at;
    const std::uint8_t* end;
    bool good = true;

    bool take(std::size_t n) {
        good = good && static_cast<std::size_t>(end - at) >= n;
        return good;
    }
    void byte(std::uint8_t& value, std::uint8_t highest = 255) {
        if (!take(1)) return;
        value = *at++;
        if (value > highest) good = false;
    }
    void flag(bool& value) {
        if (!take(1)) return;
        if (*at > 1) good = false;
        value = *at++ == 1;
    }
    void whole(int& value, int lowest = -farthest_whole, int highest = farthest_whole) {
        if (!take(4)) return;
        value = static_cast<int>(static_cast<std::uint32_t>(get_le(at, 4)));
        at += 4;
        if (value < lowest || value > highest) good = false;
    }
    void word(std::uint32_t& value) {
        if (!take(4)) return;
        value = static_cast<std::uint32_t>(get_le(at, 4));
        at += 4;
    }
    void wide(std::uint64_t& value) {
        if (!take(8)) return;
        value = get_le(at, 8);
        at += 8;
    }
    void signed_wide(long& value, long lowest, long highest) {
        if (!take(8)) return;
        const auto bits = get_le(at, 8);
        at += 8;
        if (static_cast<std::int64_t>(bits) < lowest || static_cast<std::int64_t>(bits) > highest) good = false;
        value = good ? static_cast<long>(bits) : 0;
    }
    void real(float& value, float lowest = -farthest_real, float highest = farthest_real) {
        if (!take(4)) return;
        const auto bits = static_cast<std::uint32_t>(get_le(at, 4));
        at += 4;
        std::memcpy(&value, &bits, sizeof value);
        // Not a number fails both comparisons.
        if (!(value >= lowest && value <= highest)) good = false;
    }
    void bytes(std::uint8_t* values, std::size_t count) {
        if (!take(count)) return;
        std::memcpy(values, at, count);
        at += count;
    }
};
