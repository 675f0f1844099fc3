#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "documents/DocPicture.h"

// What a document's page header and page footer show: up to three decorations each (text lines,
// a page number, pictures), placed by their count: the first on the left, the second in the
// centre when there are three, the last on the right when there are at least two.

// One decoration. The two numbers given at creation travel with it for the callers that place
// decorations themselves; the rich-text writer places by position and does not use them.
class CTPageDecoration {
 public:
  enum class TKind { kText, kPageNumber, kGraphicFile, kPreloadedGraphic };

  CTPageDecoration(int number1, int number2) : number1_(number1), number2_(number2) {}
  virtual ~CTPageDecoration() = default;
  CTPageDecoration(const CTPageDecoration&) = delete;
  CTPageDecoration& operator=(const CTPageDecoration&) = delete;

  virtual TKind Kind() const = 0;
  int Number1() const { return number1_; }
  int Number2() const { return number2_; }

 private:
  int number1_;
  int number2_;
};

// One line of a text decoration: the program's 8-bit text and its character set.
struct LTDecorationLine {
  std::string text;
  int charset = 0;
  friend bool operator==(const LTDecorationLine&, const LTDecorationLine&) = default;
};

// Lines of text. With the default-character-set flag the lines' own character sets are ignored
// and the document's normal style's character set is used.
class CTTextDecoration : public CTPageDecoration {
 public:
  CTTextDecoration(std::vector<LTDecorationLine> lines, bool defaultCharset, int number1,
                   int number2)
      : CTPageDecoration(number1, number2),
        lines_(std::move(lines)),
        defaultCharset_(defaultCharset) {}

  TKind Kind() const override { return TKind::kText; }
  const std::vector<LTDecorationLine>& Lines() const { return lines_; }
  bool DefaultCharset() const { return defaultCharset_; }

 private:
  std::vector<LTDecorationLine> lines_;
  bool defaultCharset_;
};

// The page number, preceded by the text of a message whose "$1" is left out ("Страница $1"
// gives "Страница " and the number). Created with a count n it holds n + 1 empty lines, and
// always uses the default character set.
class CTPageNrDecoration : public CTTextDecoration {
 public:
  CTPageNrDecoration(int messageNumber, int count, int number1, int number2);

  TKind Kind() const override { return TKind::kPageNumber; }
  int MessageNumber() const { return messageNumber_; }
  // The message's text without its "$1", and the message's character set.
  std::string PrefixText(int& charset) const;

 private:
  int messageNumber_;
};

// A picture file, loaded only when the page decoration is written.
class CTGraphicDecoration : public CTPageDecoration {
 public:
  // Without a loader the documents' own one (enhanced metafiles) is used.
  CTGraphicDecoration(std::string fileName, int number1, int number2,
                      TDocPictureLoader loader = nullptr)
      : CTPageDecoration(number1, number2), fileName_(std::move(fileName)), loader_(loader) {}

  TKind Kind() const override { return TKind::kGraphicFile; }
  const std::string& FileName() const { return fileName_; }
  // The picture, or nothing when there is no file name or the file cannot be loaded.
  virtual std::optional<LTDocPicture> LoadPicture() const;

 private:
  std::string fileName_;
  TDocPictureLoader loader_;
};

// A bitmap at hand, owned by the decoration or not (the owner then keeps it alive as long as
// the decoration).
class CTPreloadedGraphicDecoration : public CTGraphicDecoration {
 public:
  CTPreloadedGraphicDecoration(std::unique_ptr<LTCanvasImage> bitmap, int number1, int number2);
  CTPreloadedGraphicDecoration(const LTCanvasImage* bitmap, int number1, int number2);

  TKind Kind() const override { return TKind::kPreloadedGraphic; }
  // Never null: a missing bitmap is an empty one.
  const LTCanvasImage& Bitmap() const { return *bitmap_; }
  std::optional<LTDocPicture> LoadPicture() const override;

 private:
  std::unique_ptr<LTCanvasImage> owned_;
  const LTCanvasImage* bitmap_;
};

// The page header and footer of a document.
class CTDecorationDefinition {
 public:
  static constexpr std::size_t kMaxDecorations = 3;

  // Where a decoration of a list goes.
  enum class TPlace { kLeft, kCentre, kRight };

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  const std::string& HeaderText() const { return headerText_; }
  void SetHeaderText(std::string text) { headerText_ = std::move(text); }
  bool ShowHeaderText() const { return showHeaderText_; }
  void SetShowHeaderText(bool show) { showHeaderText_ = show; }
  const std::string& FooterText() const { return footerText_; }
  void SetFooterText(std::string text) { footerText_ = std::move(text); }
  bool ShowFooterText() const { return showFooterText_; }
  void SetShowFooterText(bool show) { showFooterText_ = show; }

  // Each Add returns the decoration, or nullptr when the list already holds three (the new one
  // is then ignored).
  CTTextDecoration* AddText(bool header, std::vector<LTDecorationLine> lines, bool defaultCharset,
                            int number1 = 0, int number2 = 0);
  CTGraphicDecoration* AddGraphic(bool header, std::string fileName, int number1 = 0,
                                  int number2 = 0, TDocPictureLoader loader = nullptr);
  CTPreloadedGraphicDecoration* AddBitmap(bool header, std::unique_ptr<LTCanvasImage> bitmap,
                                          int number1 = 0, int number2 = 0);
  CTPreloadedGraphicDecoration* AddBitmap(bool header, const LTCanvasImage* bitmap, int number1 = 0,
                                          int number2 = 0);
  CTPageNrDecoration* AddPageNumber(bool header, int messageNumber, int count, int number1 = 0,
                                    int number2 = 0);
  // Adds any decoration; nullptr (and the decoration dropped) when the list is full.
  CTPageDecoration* Add(bool header, std::unique_ptr<CTPageDecoration> decoration);

  const std::vector<std::unique_ptr<CTPageDecoration>>& Header() const { return header_; }
  const std::vector<std::unique_ptr<CTPageDecoration>>& Footer() const { return footer_; }
  const std::vector<std::unique_ptr<CTPageDecoration>>& List(bool header) const {
    return header ? header_ : footer_;
  }

  // The decoration of a list at a place, or nullptr when the place stays empty.
  static const CTPageDecoration* At(const std::vector<std::unique_ptr<CTPageDecoration>>& list,
                                    TPlace place);

 private:
  bool enabled_ = true;
  std::string headerText_;
  bool showHeaderText_ = true;
  std::string footerText_;
  bool showFooterText_ = false;
  std::vector<std::unique_ptr<CTPageDecoration>> header_;
  std::vector<std::unique_ptr<CTPageDecoration>> footer_;
};
