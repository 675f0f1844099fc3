// The LZSS expander and the compressed text reader ("Q3T" and the LZSS stream behind it) on
// arbitrary bytes: expanding must end, with output bounded by what the codec can encode in that
// many bytes. The same bytes compressed and expanded again must come back unchanged.
#include <string>
#include <string_view>

#include "FuzzTarget.h"
#include "platform/CompressedWrapper.h"
#include "platform/LzssStreams.h"
#include "platform/MemoryStream.h"

namespace {

// A match of up to 17 bytes costs 17 bits, so no LZSS stream expands more than 8-fold (plus
// the zero bits that finish a stream cut short, which decode as its end).
constexpr std::size_t kMaxExpansion = 8;

std::string ReadAll(CTStream& stream, std::size_t limit) {
  std::string out;
  char buffer[4096];
  for (;;) {
    const std::size_t n = stream.Read(buffer, sizeof buffer);
    if (n == 0) break;
    out.append(buffer, n);
    FUZZ_CHECK(out.size() <= limit);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t limit = kMaxExpansion * size + 64;

  {
    CTMemoryStream source(bytes);
    CTLZSSExpanderStream expander(source);
    ReadAll(expander, limit);
    FUZZ_CHECK(expander.Ended());
    FUZZ_CHECK(expander.SourceError().empty());
  }
  {
    CTMemoryStream source(bytes);
    CTCompressedTextReader reader;
    FUZZ_CHECK(reader.Open(source, kCompressedMagic));
    ReadAll(reader.Text(), limit);
    reader.FinishedWhole();
    FUZZ_CHECK(reader.SourceError().empty());
  }
  {
    CTMemoryStream packed;
    CTLZSSCompressorStream compressor(packed);
    FUZZ_CHECK(compressor.Write(bytes.data(), bytes.size()) == bytes.size());
    compressor.Finish();
    CTMemoryStream source(packed.Text());
    CTLZSSExpanderStream expander(source);
    FUZZ_CHECK(ReadAll(expander, size) == bytes);
    FUZZ_CHECK(expander.Ended() && !expander.Truncated());
  }
  return 0;
}
