#include "framework/core/Encoding/Compression.h"

#include "framework/core/Encoding/Base64.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace MWCore::Utils
{
namespace
{
// Window bits for zlib's gzip wrapping (RFC 1952) instead of its own zlib wrapping.
constexpr int GZIP_WINDOW_BITS = 16 + MAX_WBITS;
constexpr int MEMORY_LEVEL = 8;
// zlib counts in uInt; feed it in pieces no larger than this.
constexpr size_t MAX_ZLIB_CHUNK = std::numeric_limits<uInt>::max();

void SetError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

class Inflater
{
public:
    Inflater() { m_ok = inflateInit2(&m_stream, GZIP_WINDOW_BITS) == Z_OK; }
    ~Inflater()
    {
        if (m_ok)
            inflateEnd(&m_stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    std::optional<std::string> Run(std::string_view input, std::string* error);

private:
    z_stream m_stream{};
    bool m_ok = false;
};

std::optional<std::string> Inflater::Run(std::string_view input, std::string* error)
{
    if (!m_ok)
    {
        SetError(error, "zlib could not start inflating");
        return std::nullopt;
    }
    if (input.empty())
    {
        SetError(error, "empty gzip stream");
        return std::nullopt;
    }
    // One byte of room past the limit tells a payload of exactly the limit, which is accepted,
    // from a larger one, whatever zlib leaves for the next call.
    constexpr size_t CAPACITY_LIMIT = Compression::MAX_INFLATED_BYTES + 1;
    std::string out;
    out.resize(std::clamp<size_t>(input.size() * 4, 256, CAPACITY_LIMIT));
    size_t produced = 0;
    const auto* next = reinterpret_cast<const Bytef*>(input.data());
    size_t remainingIn = input.size();
    for (;;)
    {
        if (produced == out.size())
            out.resize(std::min(out.size() * 2, CAPACITY_LIMIT));
        const uInt inChunk = static_cast<uInt>(std::min(remainingIn, MAX_ZLIB_CHUNK));
        const uInt outChunk = static_cast<uInt>(std::min(out.size() - produced, MAX_ZLIB_CHUNK));
        m_stream.next_in = const_cast<Bytef*>(next);
        m_stream.avail_in = inChunk;
        m_stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        m_stream.avail_out = outChunk;
        const int rc = inflate(&m_stream, Z_NO_FLUSH);
        next += inChunk - m_stream.avail_in;
        remainingIn -= inChunk - m_stream.avail_in;
        produced += outChunk - m_stream.avail_out;
        if (produced > Compression::MAX_INFLATED_BYTES)
        {
            SetError(error, "inflated payload larger than " +
                                std::to_string(Compression::MAX_INFLATED_BYTES) + " bytes");
            return std::nullopt;
        }

        if (rc == Z_STREAM_END)
        {
            if (remainingIn == 0)
                break;
            // RFC 1952 allows several members one after another; anything else is damage.
            if (remainingIn < 2 || next[0] != 0x1f || next[1] != 0x8b)
            {
                SetError(error, "data after the end of the gzip stream");
                return std::nullopt;
            }
            inflateReset(&m_stream);
            continue;
        }
        // With room left to write, the only thing inflate can be short of is input.
        if (rc == Z_BUF_ERROR && m_stream.avail_out != 0)
        {
            SetError(error, "gzip stream is truncated");
            return std::nullopt;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR)
        {
            SetError(error,
                     std::string("gzip stream is damaged: ") + (m_stream.msg ? m_stream.msg : zError(rc)));
            return std::nullopt;
        }
    }
    out.resize(produced);
    return out;
}
} // namespace

std::optional<std::string> Compression::CompressStringGZip(std::string_view input, int level)
{
    std::optional<std::string> gzipBytes = GZip(input, level);
    if (!gzipBytes)
        return std::nullopt;
    return Base64::Encode(*gzipBytes);
}

std::optional<std::string> Compression::DecompressStringGZip(std::string_view compressed, std::string* error)
{
    std::optional<std::string> gzipBytes = Base64::Decode(compressed);
    if (!gzipBytes)
    {
        SetError(error, "not Base64 text");
        return std::nullopt;
    }
    return GUnzip(*gzipBytes, error);
}

std::optional<std::string> Compression::GZip(std::string_view bytes, int level)
{
    // Nothing is written that GUnzip would refuse.
    if (bytes.size() > MAX_INFLATED_BYTES)
        return std::nullopt;
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    std::string out;
    // The bound covers the zlib wrapping; the gzip header and trailer add 18 bytes to it.
    out.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 18);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    const size_t produced = out.size() - stream.avail_out;
    deflateEnd(&stream);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    out.resize(produced);
    return out;
}

std::optional<std::string> Compression::GUnzip(std::string_view gzipBytes, std::string* error)
{
    return Inflater().Run(gzipBytes, error);
}

} // namespace MWCore::Utils
