// The byte layout of a fixed-length record, written once: a table of its fields, each a
// member at its offset, whose width follows from the member's type. Encoding and decoding
// both walk that one table, so they cannot disagree about where a field lies, and the table
// must cover the record from its first byte to its last without a gap or an overlap, or it
// does not compile. Numbers are little-endian, whatever the host.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/core/little_endian.h"

namespace trwk {

// How a field of type T is stored: its width in bytes, and its store and load.
template <typename T>
struct FieldCodec;

// A byte or a 16- or 32-bit number, low byte first.
template <typename T>
requires std::is_integral_v<T>
struct FieldCodec<T> {
    static constexpr std::size_t kWidth = sizeof(T);
    static void Store(std::uint8_t* at, T value) { StoreLittleEndian(at, value); }
    static T Load(const std::uint8_t* at) { return LoadLittleEndian<T>(at); }
};

// A packed value of three bytes kept in file order (the coordinates, the NDB frequency).
template <typename T>
requires std::is_same_v<decltype(T::bytes), Bytes3>
struct FieldCodec<T> {
    static constexpr std::size_t kWidth = 3;
    static void Store(std::uint8_t* at, const T& value) { std::memcpy(at, value.bytes.data(), 3); }
    static T Load(const std::uint8_t* at)
    {
        T value;
        std::memcpy(value.bytes.data(), at, 3);
        return value;
    }
};

// A fixed text of N Windows-1252 bytes, taken as it stands (blanks included).
template <std::size_t N>
struct FieldCodec<FixedText<N>> {
    static constexpr std::size_t kWidth = N;
    static void Store(std::uint8_t* at, const FixedText<N>& text)
    {
        std::memcpy(at, text.data(), N);
    }
    static FixedText<N> Load(const std::uint8_t* at)
    {
        FixedText<N> text;
        std::memcpy(text.data(), at, N);
        return text;
    }
};

template <typename MemberPointer>
struct MemberTypeOf;
template <typename Record, typename T>
struct MemberTypeOf<T Record::*> {
    using Type = T;
};

// The member Member stored at Offset.
template <std::size_t Offset, auto Member>
struct FieldAt {
    using Type = typename MemberTypeOf<decltype(Member)>::Type;
    using Codec = FieldCodec<Type>;
    static constexpr std::size_t kOffset = Offset;
    static constexpr std::size_t kWidth = Codec::kWidth;

    template <typename Record>
    static void Encode(const Record& record, std::uint8_t* bytes)
    {
        Codec::Store(bytes + Offset, record.*Member);
    }
    template <typename Record>
    static void Decode(const std::uint8_t* bytes, Record& record)
    {
        record.*Member = Codec::Load(bytes + Offset);
    }
};

// Width bytes at Offset that no member holds: written as 0, passed over when read.
template <std::size_t Offset, std::size_t Width>
struct ZerosAt {
    static constexpr std::size_t kOffset = Offset;
    static constexpr std::size_t kWidth = Width;

    template <typename Record>
    static void Encode(const Record&, std::uint8_t* bytes)
    {
        std::fill_n(bytes + Offset, Width, std::uint8_t{0});
    }
    template <typename Record>
    static void Decode(const std::uint8_t*, Record&)
    {
    }
};

// The layout of a Record of Record::kSize bytes: its Fields (each a FieldAt or ZerosAt) in the
// order of their offsets.
template <typename Record, typename... Fields>
struct RecordLayout {
    // True when each field starts where the one before it ends, the first at 0, and the last
    // ends at the record's size.
    static constexpr bool CoversTheRecord()
    {
        std::size_t at = 0;
        const bool contiguous =
            ((Fields::kOffset == at ? (at += Fields::kWidth, true) : false) && ...);
        return contiguous && at == Record::kSize;
    }

    // Every byte of out.
    static void EncodeInto(const Record& record, std::span<std::uint8_t, Record::kSize> out)
    {
        static_assert(CoversTheRecord(), "the fields must cover the record, in offset order");
        (Fields::Encode(record, out.data()), ...);
    }
    static Record Decode(std::span<const std::uint8_t, Record::kSize> bytes)
    {
        static_assert(CoversTheRecord(), "the fields must cover the record, in offset order");
        Record record;
        (Fields::Decode(bytes.data(), record), ...);
        return record;
    }
};

// The bytes of a record, from its EncodeInto.
template <typename Record>
std::array<std::uint8_t, Record::kSize> EncodeRecord(const Record& record)
{
    std::array<std::uint8_t, Record::kSize> bytes{};
    record.EncodeInto(bytes);
    return bytes;
}

}  // namespace trwk
