// qrn-catalogue-image IMAGE CATALOGUE: the binary image of the compiled catalogue (its text
// object form), stamped with the bytes the program embeds of that text (its compressed form):
// the program reads the image, without expanding or parsing, for exactly those bytes and the
// text otherwise. The image is read back before it is written.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "design/model/ProgramFactory.h"
#include "i18n/BuiltinMessages.h"
#include "i18n/HeadlessMessageUi.h"
#include "i18n/MessageUi.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/MemDbEngine.h"
#include "platform/CompressedWrapper.h"

namespace {

int Fail(const std::string& what) {
  std::cerr << "qrn-catalogue-image: " << what << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: qrn-catalogue-image IMAGE CATALOGUE\n";
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) return Fail(std::string("cannot read ") + argv[2]);
  std::ostringstream content;
  content << in.rdbuf();
  const std::string text = content.str();

  RegisterBuiltinMessages();
  CTHeadlessMessageUi ui(&std::cerr);
  CTScopedMessageUi scopedUi(ui);
  RegisterProgramEngines();
  std::string image;
  for (int pass = 0; pass < 2; ++pass) {
    CTFactory factory;
    CTScopedDefaultFactory scopedDefault(factory);
    factory.SetReadOnly(CTFactory::kCatalogue, true);
    factory.SetScratchProject(true);
    factory.SetCatalogueBytes(text);
    if (!factory.ConnectAll()) return Fail(std::string("cannot load ") + argv[2]);
    auto* engine = dynamic_cast<CTMemDbEngine*>(factory.Engine(CTFactory::kCatalogue));
    if (!engine) return Fail("the catalogue is not held in memory");
    if (pass == 0) {
      if (!engine->WriteImage(image, CompressedForm(text))) {
        return Fail("the catalogue holds what an image cannot carry");
      }
    } else {
      // The image, loaded over the text, gives the same records.
      std::string again;
      if (!engine->LoadImage(image) || !engine->WriteImage(again, CompressedForm(text)) ||
          again != image) {
        return Fail("the image does not read back as written");
      }
    }
    factory.DisconnectAll();
  }
  const std::string temp = std::string(argv[1]) + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(image.data(), static_cast<std::streamsize>(image.size()));
    if (!file) return Fail(std::string("cannot write ") + argv[1]);
  }
  return std::rename(temp.c_str(), argv[1]) == 0 ? 0 : Fail(std::string("cannot write ") + argv[1]);
}
