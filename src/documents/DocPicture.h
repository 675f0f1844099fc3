#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documents/DrawingSurface.h"

class CTEmfCanvas;

// A picture of a document: either a recorded vector picture (the bytes of an enhanced metafile
// with its size in logical units) or a bitmap. The diagrams of the report are vector pictures;
// logos are bitmaps.
struct LTDocPicture {
  enum class TKind { kNone, kMetafile, kBitmap };

  TKind kind = TKind::kNone;
  std::vector<std::uint8_t> metafile;  // kMetafile: the whole file, header first
  LTCanvasImage bitmap;                // kBitmap
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }

  static LTDocPicture Metafile(std::vector<std::uint8_t> bytes, int width, int height);
  // The picture recorded so far on the canvas, at the canvas's size.
  static LTDocPicture Metafile(const CTEmfCanvas& canvas);
  static LTDocPicture Bitmap(LTCanvasImage image);
};

// An enhanced metafile's bytes as a picture, its size taken from the header's bounds; nothing
// when the bytes are no enhanced metafile.
std::optional<LTDocPicture> MetafilePictureFromBytes(std::string_view bytes);

// The frame of an enhanced metafile (its size on paper) in 0.01 mm; false when the bytes are no
// enhanced metafile.
bool MetafileFrameSize(const std::vector<std::uint8_t>& bytes, int& width, int& height);

// Loads a picture file for a page decoration: nothing when the file cannot be read or is no
// picture this loader knows. The documents know enhanced metafiles; the program adds bitmaps.
using TDocPictureLoader = std::optional<LTDocPicture> (*)(const std::string& path);

// The documents' own loader: enhanced metafiles only.
std::optional<LTDocPicture> LoadMetafilePictureFile(const std::string& path);
