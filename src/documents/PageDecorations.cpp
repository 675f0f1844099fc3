/*
 * Holds the pieces of a page header and footer and the definition that owns them. Each Add wrapper
 * builds one decoration and passes it to Add, which keeps at most kMaxDecorations per list and
 * hands back a borrowed pointer, since the list owns the decoration. Page-number decorations strip
 * the "$1" from a catalog message to get their prefix. Graphic decorations load their picture only
 * when asked, while preloaded ones always answer with their bitmap. At maps a list's size to the
 * left, centre and right places.
 */
#include "documents/PageDecorations.h"

#include <utility>

#include "i18n/MessageCatalog.h"

namespace {

// A count of n gives n + 1 empty lines, and any negative count gives a single line, so count 2
// gives 3 lines and count -5 gives 1.
std::vector<LTDecorationLine> EmptyLines(int count) {
  return std::vector<LTDecorationLine>(static_cast<std::size_t>(count < 0 ? 1 : count + 1));
}

}  // namespace

CTPageNrDecoration::CTPageNrDecoration(int messageNumber, int count, int number1, int number2)
    : CTTextDecoration(EmptyLines(count), true, number1, number2), messageNumber_(messageNumber) {}

// The charset is filled in by the catalog lookup along with the text, and is what the caller
// receives.
std::string CTPageNrDecoration::PrefixText(int& charset) const {
  std::string text;
  TBaseMsg::GetText(messageNumber_, charset, text);
  std::string prefix;
  prefix.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Each "$" directly followed by "1" is dropped together with that "1", so "Page $1 of $1"
    // becomes "Page  of ". A lone "$", a trailing "$" or "$2" is kept; the i + 1 check stops a
    // final "$" from reading past the end.
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '1') {
      ++i;
      continue;
    }
    prefix.push_back(text[i]);
  }
  return prefix;
}

// An empty file name gives no picture without calling any loader. A loader given at creation takes
// priority over the metafile file loader.
std::optional<LTDocPicture> CTGraphicDecoration::LoadPicture() const {
  if (fileName_.empty()) return std::nullopt;
  return loader_ ? loader_(fileName_) : LoadMetafilePictureFile(fileName_);
}

// owned_ is declared before bitmap_, so it is already set when bitmap_ takes its address. A null
// bitmap becomes an owned empty image, so bitmap_ is never null.
CTPreloadedGraphicDecoration::CTPreloadedGraphicDecoration(std::unique_ptr<LTCanvasImage> bitmap,
                                                           int number1, int number2)
    : CTGraphicDecoration({}, number1, number2),
      owned_(bitmap ? std::move(bitmap) : std::make_unique<LTCanvasImage>()),
      bitmap_(owned_.get()) {}

// A borrowed bitmap leaves owned_ empty; only a null pointer makes an owned empty image to point
// at.
CTPreloadedGraphicDecoration::CTPreloadedGraphicDecoration(const LTCanvasImage* bitmap, int number1,
                                                           int number2)
    : CTGraphicDecoration({}, number1, number2) {
  if (bitmap == nullptr) owned_ = std::make_unique<LTCanvasImage>();
  bitmap_ = bitmap ? bitmap : owned_.get();
}

// Ignores the file name and loader, and always returns a picture, even for an empty bitmap.
std::optional<LTDocPicture> CTPreloadedGraphicDecoration::LoadPicture() const {
  return LTDocPicture::Bitmap(*bitmap_);
}

// A null decoration also gives nullptr. When the list is full the unique_ptr goes out of scope
// here, so the rejected decoration is destroyed.
CTPageDecoration* CTDecorationDefinition::Add(bool header,
                                              std::unique_ptr<CTPageDecoration> decoration) {
  auto& list = header ? header_ : footer_;
  if (!decoration || list.size() >= kMaxDecorations) return nullptr;
  list.push_back(std::move(decoration));
  return list.back().get();
}

// The static_cast is sound because Add returns either nullptr or the very object it was given,
// which has the derived type.
CTTextDecoration* CTDecorationDefinition::AddText(bool header, std::vector<LTDecorationLine> lines,
                                                  bool defaultCharset, int number1, int number2) {
  return static_cast<CTTextDecoration*>(
      Add(header,
          std::make_unique<CTTextDecoration>(std::move(lines), defaultCharset, number1, number2)));
}

CTGraphicDecoration* CTDecorationDefinition::AddGraphic(bool header, std::string fileName,
                                                        int number1, int number2,
                                                        TDocPictureLoader loader) {
  return static_cast<CTGraphicDecoration*>(
      Add(header,
          std::make_unique<CTGraphicDecoration>(std::move(fileName), number1, number2, loader)));
}

CTPreloadedGraphicDecoration* CTDecorationDefinition::AddBitmap(
    bool header, std::unique_ptr<LTCanvasImage> bitmap, int number1, int number2) {
  return static_cast<CTPreloadedGraphicDecoration*>(Add(
      header, std::make_unique<CTPreloadedGraphicDecoration>(std::move(bitmap), number1, number2)));
}

CTPreloadedGraphicDecoration* CTDecorationDefinition::AddBitmap(bool header,
                                                                const LTCanvasImage* bitmap,
                                                                int number1, int number2) {
  return static_cast<CTPreloadedGraphicDecoration*>(
      Add(header, std::make_unique<CTPreloadedGraphicDecoration>(bitmap, number1, number2)));
}

CTPageNrDecoration* CTDecorationDefinition::AddPageNumber(bool header, int messageNumber, int count,
                                                          int number1, int number2) {
  return static_cast<CTPageNrDecoration*>(
      Add(header, std::make_unique<CTPageNrDecoration>(messageNumber, count, number1, number2)));
}

// With one decoration only the left place is filled; two fill left and right; three fill all
// three. An empty list fills none.
const CTPageDecoration* CTDecorationDefinition::At(
    const std::vector<std::unique_ptr<CTPageDecoration>>& list, TPlace place) {
  const std::size_t count = list.size();
  switch (place) {
    case TPlace::kLeft:
      return count >= 1 ? list.front().get() : nullptr;
    case TPlace::kCentre:
      return count == 3 ? list[1].get() : nullptr;
    case TPlace::kRight:
      return count >= 2 ? list.back().get() : nullptr;
  }
  // Reached only for a value outside the three enumerators.
  return nullptr;
}
