/*
 * Turns a command line into one command and carries out the commands that only move bytes:
 * compress, expand, dump and resave. CliMain drops argv[0], applies the leading global options and
 * passes the rest to RunCli, which matches the command word and hands the arguments to that
 * command's runner. The byte commands share CopyReporting and OpenText, so each failure names the
 * file on the side where it happened. A compressed reader's FinishedWhole is checked only after
 * all its text was read. An exception escaping a command ends as one error line with status 1.
 */
#include "cli/CliCommands.h"

#include <array>
#include <cerrno>
#include <optional>
#include <ostream>

#include "cli/AirCommand.h"
#include "cli/CapacityCommand.h"
#include "cli/CatalogueCommand.h"
#include "cli/CliErrors.h"
#include "cli/CliOptions.h"
#include "cli/CliProject.h"
#include "cli/DesignCommands.h"
#include "cli/DiagramCommands.h"
#include "cli/ReportCommands.h"
#include "design/model/ProgramFactory.h"
#include "designfile/PlainText.h"
#include "i18n/BuiltinMessages.h"
#include "i18n/MessageCatalog.h"
#include "i18n/ProgramLanguage.h"
#include "platform/CodePage.h"
#include "platform/CompressedWrapper.h"
#include "platform/FileStream.h"
#include "platform/MemoryStream.h"
#include "platform/Resources.h"
#include "platform/SafeFileWriter.h"
#include "platform/SettingsStore.h"

namespace {

// Printed to the output with status 0 for a lone help word, and to the error stream with status 2
// for any command line RunCli does not recognise.
const char kUsage[] =
    "usage: qrnsolvo-cli [--lang ru|en] COMMAND ARGS\n"
    "  --lang ru|en       the language of the program's messages, reports, tables and drawings\n"
    "                     (default ru, Russian)\n"
    "  compress IN OUT    write IN to OUT as \"Q3T\" followed by its LZSS stream\n"
    "  expand IN OUT      expand a compressed IN to OUT (a plain IN is copied as it is)\n"
    "  resave IN OUT      open the project file IN and save it again as OUT\n"
    "  dump IN            print the plain text form of a (compressed) store file\n"
    "  dump --catalogue   print the plain text form of the embedded catalogue\n"
    "  air --db T (--rh RH | --wb T) [--altitude M] [--json]\n"
    "                     moist-air state of a dry bulb and a humidity or wet bulb\n"
    "  capacity --model NAME --mode cool|heat --indoor-db T [--indoor-rh RH] --outdoor T\n"
    "           [--index CI] [--length L] [--height H] [--altitude M] [--catalogue FILE]\n"
    "           [--json]      capacity, power input and factors of an outdoor model\n"
    "  catalogue [--json] [--catalogue FILE]\n"
    "                     outdoor units, indoor units and BS boxes of the catalogue\n"
    "  build DESIGN.json -o PROJECT.qrn\n"
    "                     build a JSON design into a project file\n"
    "  check PROJECT.qrn|DESIGN.json [--json] [--design|--project]\n"
    "                     recalculate a project (or a design) and report systems, piping,\n"
    "                     charge, capacities, errors and warnings; a file that does not start\n"
    "                     as a project file does is read as a design, unless told otherwise\n"
    "  export-design PROJECT.qrn -o DESIGN.json\n"
    "                     write a project as a JSON design that builds into an equal project\n"
    "  demo --out DIR     write the sample office design, its project, its check, a picture of\n"
    "                     each diagram and the DXF drawings\n"
    "  render PROJECT.qrn [--system NAME] --diagram piping|wiring|central [--vertical]\n"
    "         -o FILE.svg|FILE.emf\n"
    "                     draw one diagram as an SVG picture or an enhanced metafile\n"
    "  export-dxf PROJECT.qrn --dir DIR [--vertical] [--piping] [--wiring]\n"
    "                     write the diagrams of the complete systems as DXF drawings\n"
    "  report PROJECT.qrn -o REPORT.rtf [--systems NAMES] [--sections LIST] [--vertical]\n"
    "                     write the project report as a rich-text file (LIST of piping, wiring,\n"
    "                     matlist, iudetails, oudetails, options)\n"
    "  export-csv PROJECT.qrn -o FILE.csv [--sections LIST] [--encoding utf8|cp1251]\n"
    "             [--decimal comma|point]\n"
    "                     write the report's tables as a CSV file (default UTF-8 with a "
    "byte-order\n"
    "                     mark, \"12,5\" with \";\" between cells)\n";

// Copies everything from source to target. A failure is reported on the side it happened, with
// that side's file: reading names the input, writing the output.
bool CopyReporting(CTStream& source, const std::string& sourcePath, CTStream& target,
                   const std::string& targetPath, std::ostream& err) {
  // One 64 KiB buffer is reused for every pass. The count each read returns, not the buffer size,
  // decides how much is written, and a count of zero is the only way the loop ends without
  // failure.
  std::array<char, 65536> block;
  for (;;) {
    std::size_t n = 0;
    try {
      n = source.Read(block.data(), block.size());
    } catch (const CTStreamError& e) {
      CliFail(err, kMsgCannotOpen, sourcePath, e.what());
      return false;
    }
    if (n == 0) return true;
    try {
      target.WriteAll(block.data(), n);
    } catch (const CTStreamError& e) {
      CliFail(err, kMsgCannotCreate, targetPath, e.what());
      return false;
    }
  }
}

// Compressed data that end without their end mark were cut short (or their file failed).
constexpr char kCutShort[] = "compressed data cut short";

// Opens the text of a (compressed) source; false, reported with the source's name, when it
// cannot be read.
bool OpenText(CTCompressedTextReader& reader, CTStream& source, const std::string& sourcePath,
              std::ostream& err) {
  try {
    // A false return from Open is reported with an empty reason, while a thrown stream error
    // carries its text; both end in false, and the callers return before reading.
    if (reader.Open(source, kCompressedMagic)) return true;
    CliFail(err, kMsgCannotOpen, sourcePath, "");
  } catch (const CTStreamError& e) {
    CliFail(err, kMsgCannotOpen, sourcePath, e.what());
  }
  return false;
}

}  // namespace

// Commit is reached only after the whole input was copied into the compressor and Finish ran;
// every earlier failure returns before it. A failure inside the copy was already reported by
// CopyReporting, so it returns kCliFailed without a second line.
int CompressFile(const std::string& inPath, const std::string& outPath, std::ostream& err) {
  auto in = OpenCliInput(inPath, err);
  if (!in) return kCliFailed;
  CTSafeFileWriter out(outPath);
  if (!out.IsOpen()) return CliFail(err, kMsgCannotCreate, outPath, out.ErrorText());
  try {
    CTCompressedTextWriter writer(*out.Stream(), kCompressedMagic);
    if (!CopyReporting(*in, inPath, writer.Text(), outPath, err)) return kCliFailed;
    // Finish comes after the last text is written and before Commit, so the compressed stream is
    // closed before the file is kept.
    writer.Finish();
  } catch (const CTStreamError& e) {
    // Catches what the writer's constructor and Finish throw, which CopyReporting's own catches do
    // not cover; these are blamed on the output.
    return CliFail(err, kMsgCannotCreate, outPath, e.what());
  }
  if (!out.Commit()) return CliFail(err, kMsgCannotCreate, outPath, out.ErrorText());
  return kCliDone;
}

int ExpandFile(const std::string& inPath, const std::string& outPath, std::ostream& err) {
  auto in = OpenCliInput(inPath, err);
  if (!in) return kCliFailed;
  CTSafeFileWriter out(outPath);
  if (!out.IsOpen()) return CliFail(err, kMsgCannotCreate, outPath, out.ErrorText());
  CTCompressedTextReader reader;
  if (!OpenText(reader, *in, inPath, err)) return kCliFailed;
  if (!CopyReporting(reader.Text(), inPath, *out.Stream(), outPath, err)) return kCliFailed;
  // Checked only after the copy ended, since a stream cut short reads to its end without an error;
  // the expanded text is then in the writer, but Commit is not reached.
  if (!reader.FinishedWhole()) return CliFail(err, kMsgCannotOpen, inPath, kCutShort);
  if (!out.Commit()) return CliFail(err, kMsgCannotCreate, outPath, out.ErrorText());
  return kCliDone;
}

// Opens the project as the program does (a damaged file is repaired, and the repairs said) and
// saves it again.
int ResaveProject(const std::string& inPath, const std::string& outPath, std::ostream& err) {
  // A failed Open returns before SaveAs, so nothing is written for an input that cannot be loaded.
  CTCliProject session(err);
  if (!session.Open(inPath)) return kCliFailed;
  return session.SaveAs(outPath) ? kCliDone : kCliFailed;
}

namespace {

// Prints the text of a (compressed) source.
int Dump(CTStream& source, const std::string& sourcePath, std::ostream& out, std::ostream& err) {
  // Reads like ExpandFile but writes each block to the output as soon as it is read, so the text
  // before a cut is already printed when the cut-short check fails.
  CTCompressedTextReader reader;
  if (!OpenText(reader, source, sourcePath, err)) return kCliFailed;
  std::array<char, 65536> block;
  for (;;) {
    std::size_t n = 0;
    try {
      n = reader.Text().Read(block.data(), block.size());
    } catch (const CTStreamError& e) {
      return CliFail(err, kMsgCannotOpen, sourcePath, e.what());
    }
    if (n == 0) break;
    out.write(block.data(), static_cast<std::streamsize>(n));
  }
  if (!reader.FinishedWhole()) return CliFail(err, kMsgCannotOpen, sourcePath, kCutShort);
  return kCliDone;
}

}  // namespace

int DumpFile(const std::string& inPath, std::ostream& out, std::ostream& err) {
  auto in = OpenCliInput(inPath, err);
  if (!in) return kCliFailed;
  return Dump(*in, inPath, out, err);
}

int DumpCatalogue(std::ostream& out, std::ostream& err) {
  // The embedded catalogue is looked up by its resource name; its absence is reported as a missing
  // file under that name.
  const auto bytes = CTResources::Find("DEVICE_DATABASE");
  if (!bytes) return CliFail(err, kMsgFileNotFound, "DEVICE_DATABASE", "");
  // Wrapping the bytes in a memory stream lets the same Dump path read the resource as it reads a
  // file.
  CTMemoryStream source(*bytes);
  return Dump(source, "DEVICE_DATABASE", out, err);
}

// Commands with fixed arguments (compress, expand, resave, dump) match only with exactly their
// count, so "compress a" falls through to the usage. The others get the whole vector, command word
// included, and check their own options. An empty vector matches nothing and also ends at the
// usage with status 2.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "help" || args[0] == "--help" || args[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  if (args.size() == 3 && args[0] == "compress") return CompressFile(args[1], args[2], err);
  if (args.size() == 3 && args[0] == "expand") return ExpandFile(args[1], args[2], err);
  if (!args.empty() && args[0] == "air") return RunAirCommand(args, out, err);
  if (!args.empty() && args[0] == "capacity") return RunCapacityCommand(args, out, err);
  if (!args.empty() && args[0] == "catalogue") return RunCatalogueCommand(args, out, err);
  if (args.size() == 3 && args[0] == "resave") return ResaveProject(args[1], args[2], err);
  if (!args.empty() && args[0] == "build") return RunBuildCommand(args, out, err);
  if (!args.empty() && args[0] == "check") return RunCheckCommand(args, out, err);
  if (!args.empty() && args[0] == "export-design") return RunExportDesignCommand(args, out, err);
  if (!args.empty() && args[0] == "demo") return RunDemoCommand(args, out, err);
  if (!args.empty() && args[0] == "render") return RunRenderCommand(args, out, err);
  if (!args.empty() && args[0] == "export-dxf") return RunExportDxfCommand(args, out, err);
  if (!args.empty() && args[0] == "report") return RunReportCommand(args, out, err);
  if (!args.empty() && args[0] == "export-csv") return RunExportCsvCommand(args, out, err);
  if (args.size() == 2 && args[0] == "dump") {
    // A second word of exactly "--catalogue" selects the embedded catalogue instead of a file of
    // that name.
    return args[1] == "--catalogue" ? DumpCatalogue(out, err) : DumpFile(args[1], out, err);
  }
  err << kUsage;
  return kCliNotUnderstood;
}

namespace {

// Reports an exception that no command caught, as one line; the text is shown as UTF-8 (the
// program's own texts are in its code page).
int ReportEscaped(std::ostream& err, const std::string& what) {
  try {
    // Valid UTF-8 passes unchanged; anything else is taken as CP1251 and converted. An ASCII text
    // such as "unexpected failure" prints the same either way.
    CliReport(err, IsUtf8(what) ? what : Utf8FromCp1251(what), kCliFailed);
  } catch (...) {
    // The error stream itself failed; the exit status still tells.
  }
  // Status 1 is returned whether or not the line could be written.
  return kCliFailed;
}

}  // namespace

int CliMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err) noexcept {
  int status = kCliFailed;
  try {
    // argv[0] is skipped, so argc must be at least 1.
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The language is set before anything is printed.
    const std::optional<LTCliGlobalOptions> global = ParseCliGlobalOptions(args, err);
    // The parser has already printed the line naming the option.
    if (!global) return kCliNotUnderstood;
    SetProgramLanguage(global->language);
    status = RunCli(global->command, out, err);
    // Flushing inside the try makes a buffered write failure show in the stream state checked
    // below, and lets an exception from a throwing stream be caught like any other.
    out.flush();
  } catch (const std::exception& e) {
    return ReportEscaped(err, e.what());
  } catch (...) {
    return ReportEscaped(err, "unexpected failure");
  }
  // Output that did not reach its file (a full disk, a closed pipe) is no success.
  if (!out && status == kCliDone) return ReportEscaped(err, "cannot write the output");
  // A command that already failed keeps its own status even when the output also failed, since it
  // has printed its reason.
  return status;
}
