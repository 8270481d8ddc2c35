// Field-by-field access to the bytes of one fixed-length record: every field is read and
// written at its own offset, little-endian, whatever the host. Offsets are template
// arguments, so a field that runs past the end of its record does not compile.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "core/encodings.h"
#include "core/fixed_text.h"
#include "core/little_endian.h"

namespace trwk {

// Reads the fields of a record of Size bytes.
template <std::size_t Size>
class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t, Size> bytes) : bytes_(bytes) {}

    template <std::size_t Offset>
    std::uint8_t U8() const
    {
        static_assert(Offset + 1 <= Size, "field runs past the end of the record");
        return bytes_[Offset];
    }

    // A 16-bit signed field, low byte first.
    template <std::size_t Offset>
    std::int16_t I16() const
    {
        static_assert(Offset + 2 <= Size, "field runs past the end of the record");
        return LoadLittleEndian<std::int16_t>(bytes_.data() + Offset);
    }

    // A 32-bit signed field, low byte first.
    template <std::size_t Offset>
    std::int32_t I32() const
    {
        static_assert(Offset + 4 <= Size, "field runs past the end of the record");
        return LoadLittleEndian<std::int32_t>(bytes_.data() + Offset);
    }

    // Three bytes kept in file order (low, middle, high).
    template <std::size_t Offset>
    Bytes3 B3() const
    {
        static_assert(Offset + 3 <= Size, "field runs past the end of the record");
        return Bytes3{bytes_[Offset], bytes_[Offset + 1], bytes_[Offset + 2]};
    }

    // A fixed text of N Windows-1252 bytes, taken as it stands (blanks included).
    template <std::size_t Offset, std::size_t N>
    FixedText<N> Text() const
    {
        static_assert(Offset + N <= Size, "field runs past the end of the record");
        FixedText<N> text;
        std::memcpy(text.data(), bytes_.data() + Offset, N);
        return text;
    }

private:
    std::span<const std::uint8_t, Size> bytes_;
};

// Writes the fields of a record of Size bytes into out; a byte that no field covers keeps
// what out held.
template <std::size_t Size>
class RecordWriter {
public:
    explicit RecordWriter(std::span<std::uint8_t, Size> out) : bytes_(out) {}

    template <std::size_t Offset>
    void SetU8(std::uint8_t value)
    {
        static_assert(Offset + 1 <= Size, "field runs past the end of the record");
        bytes_[Offset] = value;
    }

    template <std::size_t Offset>
    void SetI16(std::int16_t value)
    {
        static_assert(Offset + 2 <= Size, "field runs past the end of the record");
        StoreLittleEndian(bytes_.data() + Offset, value);
    }

    template <std::size_t Offset>
    void SetI32(std::int32_t value)
    {
        static_assert(Offset + 4 <= Size, "field runs past the end of the record");
        StoreLittleEndian(bytes_.data() + Offset, value);
    }

    template <std::size_t Offset>
    void SetB3(const Bytes3& value)
    {
        static_assert(Offset + 3 <= Size, "field runs past the end of the record");
        bytes_[Offset] = value[0];
        bytes_[Offset + 1] = value[1];
        bytes_[Offset + 2] = value[2];
    }

    template <std::size_t Offset, std::size_t N>
    void SetText(const FixedText<N>& text)
    {
        static_assert(Offset + N <= Size, "field runs past the end of the record");
        std::memcpy(bytes_.data() + Offset, text.data(), N);
    }

private:
    std::span<std::uint8_t, Size> bytes_;
};

// The bytes of a record whose EncodeInto writes every field: the bytes between fields are 0.
template <typename Record>
std::array<std::uint8_t, Record::kSize> EncodeRecord(const Record& record)
{
    std::array<std::uint8_t, Record::kSize> bytes{};
    record.EncodeInto(bytes);
    return bytes;
}

}  // namespace trwk
