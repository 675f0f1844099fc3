/*
 * Picks between plain and LZSS-compressed text on a stream by a leading magic. Open compares the
 * source's first bytes with the magic: on a match it reads through an expander, otherwise it
 * rewinds the source and reads it plain. The writer puts the magic before wrapping its target in a
 * compressor, and Finish must follow the last write. CompressedForm runs that writer into a memory
 * stream.
 */
#include "platform/CompressedWrapper.h"

#include <cstdint>

#include "platform/MemoryStream.h"

bool CTCompressedTextReader::Open(CTStream& source, std::string_view magic, bool compression) {
  expander_.reset();
  text_ = &source;
  if (!compression) return true;  // read plain from where the source stands
  {
    bool matches = true;
    for (char expected : magic) {
      std::uint8_t byte = 0;
      // A short read or a differing byte ends the check, with some source bytes already consumed.
      if (source.Read(&byte, 1) != 1 || byte != static_cast<std::uint8_t>(expected)) {
        matches = false;
        break;
      }
    }
    if (matches) {
      expander_ = std::make_unique<CTLZSSExpanderStream>(source);
      text_ = expander_.get();
      return true;
    }
  }
  // Not compressed: the rewind makes plain reading start at byte zero, including whatever the
  // magic check consumed.
  return source.Seek(0, CTStream::Origin::Begin) == 0;
}

CTCompressedTextWriter::CTCompressedTextWriter(CTStream& target, std::string_view magic,
                                               bool compression)
    : target_(target) {
  if (!compression) return;
  target_.WriteAll(magic.data(), magic.size());
  compressor_ = std::make_unique<CTLZSSCompressorStream>(target_);
}

void CTCompressedTextWriter::Finish() {
  if (compressor_) compressor_->Finish();
}

bool CTCompressedTextReader::FinishedWhole() {
  if (!expander_) return true;
  char rest[4096];
  // Only reading to the end lets the expander know whether its data was cut short.
  while (expander_->Read(rest, sizeof rest) > 0) {
  }
  return !expander_->Truncated();
}

const std::string& CTCompressedTextReader::SourceError() const {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  return expander_ ? expander_->SourceError() : none;
}

std::string CompressedForm(std::string_view text) {
  CTMemoryStream packed;
  CTCompressedTextWriter writer(packed, kCompressedMagic);
  writer.Text().WriteAll(text.data(), text.size());
  writer.Finish();
  return packed.Text();
}
