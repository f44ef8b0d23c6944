#pragma once
// The save envelope's payload form: Base64 of the gzip stream (RFC 1952) of the text's UTF-8
// bytes. Decoding accepts any gzip stream (header fields such as a file name or time stamp,
// several members one after another), not only the ones written here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace MWCore::Utils
{

class Compression
{
public:
    // zlib's level for bucket payloads. Saves run on the main thread at focus loss and the
    // stored size hardly matters, so the fastest level wins: on a 200 KB bucket (see
    // bench/save_store.cpp) level 1 saves in under half of level 6's time for an entry about a
    // quarter larger.
    static constexpr int DEFAULT_LEVEL = 1;
    // A stream that inflates past this is refused, so that a small crafted entry cannot exhaust
    // memory; a stream of exactly this many bytes inflates. Compressing refuses more than this,
    // so that nothing is written that cannot be read.
    static constexpr size_t MAX_INFLATED_BYTES = size_t{64} << 20;

    // Base64(gzip(input)); nullopt when zlib fails or the input is larger than MAX_INFLATED_BYTES.
    static std::optional<std::string> CompressStringGZip(std::string_view input, int level = DEFAULT_LEVEL);
    // The text of gunzip(Base64 decode(compressed)); nullopt, with the reason in *error, when
    // the text is not Base64 or not a complete gzip stream.
    static std::optional<std::string> DecompressStringGZip(std::string_view compressed,
                                                           std::string* error = nullptr);

    static std::optional<std::string> GZip(std::string_view bytes, int level = DEFAULT_LEVEL);
    static std::optional<std::string> GUnzip(std::string_view gzipBytes, std::string* error = nullptr);
};

} // namespace MWCore::Utils
