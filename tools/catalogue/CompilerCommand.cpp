// qrn-catalogue: the command that compiles the shipped catalogue's table sources.
#include <ostream>

#include "design/model/ProgramFactory.h"
#include "objectstore/MemDbEngine.h"
#include "platform/MemoryStream.h"
#include "platform/SafeFileWriter.h"
#include "tools/catalogue/CatalogueCompiler.h"

namespace {

const char kUsage[] =
    "usage: qrn-catalogue OUT.txt IN.tsv [IN.tsv ...]\n"
    "  compiles catalogue table sources into the plain text object form of the catalogue\n";

// Whether the program's memory engine accepts the text as the catalogue database.
bool LoadsBack(CTFactory& factory, const std::string& text) {
  // A fresh engine on each call, so the check depends only on whether LoadFromStream accepts the
  // text.
  CTMemDbEngine engine(factory, factory.GetDatabaseName(CTFactory::kCatalogue), "", true,
                       CTFactory::kCatalogue);
  CTMemoryStream stream(text);
  return engine.LoadFromStream(stream);
}

}  // namespace

// Returns 2 on a usage error, 1 on any failure after that, and 0 on success; for example,
// {"out.txt", "a.tsv", "b.tsv"} compiles two sources into out.txt.
int RunCatalogueCompiler(const std::vector<std::string>& args, std::ostream& err) {
  if (args.size() < 2) {
    err << kUsage;
    return 2;
  }
  CTFactory factory;
  CTCatalogueCompiler compiler(factory, CTFactory::kCatalogue);
  // Starts at 1 because args[0] is the output path.
  for (std::size_t i = 1; i < args.size(); ++i) compiler.AddSourceFile(args[i]);
  if (!compiler.Compile()) {
    // On a failed compile, each collected error goes to err on its own line.
    for (const std::string& line : compiler.Errors().Lines()) err << line << '\n';
    return 1;
  }
  const std::string& outPath = args[0];
  const std::string text = compiler.Text();
  // A text the program would refuse must never be shipped.
  if (!LoadsBack(factory, text)) {
    err << outPath << ":0: the compiled catalogue does not load in the program\n";
    return 1;
  }
  // The writer is opened only after the load-back check passes, so a refused catalogue never
  // reaches this point.
  CTSafeFileWriter out(outPath);
  if (!out.IsOpen()) {
    err << outPath << ":0: cannot create: " << out.ErrorText() << '\n';
    return 1;
  }
  try {
    out.Stream()->WriteAll(text);
  } catch (const CTStreamError& e) {
    err << outPath << ":0: cannot write: " << e.what() << '\n';
    return 1;
  }
  // A failed commit is reported as a failure to create the output.
  if (!out.Commit()) {
    err << outPath << ":0: cannot create: " << out.ErrorText() << '\n';
    return 1;
  }
  return 0;
}
