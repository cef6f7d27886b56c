#pragma once

#include <bit>
#include <cstdint>

// The gazetteer file written by tools/gazetteer and read by Gazetteer. The whole file is
// compressed with qCompress; uncompressed it is the header followed by the sections below, in
// this order, each a packed array of the records declared here (little-endian, every section
// starting on a 4-byte boundary):
//   strings      header.stringBytes bytes of UTF-8 text that the StringRefs point into
//   zones        header.zoneCount     StringRef, IANA zone names
//   countries    header.countryCount  GazetteerCountry
//   admin1       header.admin1Count   GazetteerAdmin1
//   places       header.placeCount    GazetteerPlace
//   key text     header.keyBytes bytes of folded names (SearchText::fold)
//   keys         header.keyCount      GazetteerKey, sorted by key text (byte order), then place
// A reader checks every count, offset and index before use; a file that breaks any rule is
// refused as a whole.
namespace GazetteerFormat {

static_assert(std::endian::native == std::endian::little,
              "the gazetteer file is read in place and is little-endian");

inline constexpr char magic[8] = {'C', 'V', 'X', 'G', 'A', 'Z', '\x01', '\0'};
inline constexpr std::uint32_t noAdmin1 = 0xFFFFFFFFu;
inline constexpr std::int16_t noElevation = INT16_MIN;
// Positions are stored in units of 1e-5 degree (about a metre), as GeoNames writes them.
inline constexpr double unitsPerDegree = 1e5;

struct StringRef {
    std::uint32_t offset;
    std::uint32_t length;
};

struct Header {
    char magic[8];
    std::uint32_t stringBytes;
    std::uint32_t zoneCount;
    std::uint32_t countryCount;
    std::uint32_t admin1Count;
    std::uint32_t placeCount;
    std::uint32_t keyBytes;
    std::uint32_t keyCount;
    std::uint32_t reserved;
};

struct GazetteerCountry {
    char code[4];  // ISO 3166 alpha-2, then two zero bytes
    char code3[4]; // ISO 3166 alpha-3, then one zero byte
    StringRef nameEnglish;
    StringRef nameSpanish;
};

struct GazetteerAdmin1 {
    StringRef code; // GeoNames' code inside the country ("MN", "07")
    StringRef name;
    std::uint32_t country;
};

struct GazetteerPlace {
    std::int32_t latitude;  // 1e-5 degree
    std::int32_t longitude; // 1e-5 degree
    StringRef name;
    std::uint32_t population;
    std::uint32_t admin1; // index into admin1 or noAdmin1
    std::uint16_t zone;
    std::uint16_t country;
    std::int16_t elevation; // metres, or noElevation
    std::uint16_t reserved;
};

struct GazetteerKey {
    std::uint32_t offset; // into key text
    std::uint32_t length;
    std::uint32_t place;
};

static_assert(sizeof(Header) == 40);
static_assert(sizeof(GazetteerCountry) == 24);
static_assert(sizeof(GazetteerAdmin1) == 20);
static_assert(sizeof(GazetteerPlace) == 32);
static_assert(sizeof(GazetteerKey) == 12);

} // namespace GazetteerFormat
