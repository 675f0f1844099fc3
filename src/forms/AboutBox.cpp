/*
 * Fills the About texts: the fixed name, then the version, data version (an unknown-version text
 * when empty), language, Qt version and rights lines, in that order.
 */
#include "forms/AboutBox.h"

#include "app/QRNSolvoMain.h"
#include "i18n/ProgramTexts.h"

LTAboutBox AboutBoxTexts(const std::string& dataVersion, const std::string& qtVersion) {
  using enum TTextId;
  LTAboutBox box;
  box.caption = UiText(kAboutCaption);
  box.name = "QRN Solvo";
  const std::string data = dataVersion.empty() ? UiText(kAboutUnknown) : dataVersion;
  box.lines = {
      UiText(kAboutVersion, {ProgramVersionText()}),
      UiText(kAboutDataVersion, {data}),
      UiText(kAboutLanguage),
      "Qt " + qtVersion,
      UiText(kAboutRights),
  };
  return box;
}
