/*
 * Runs the command-line program through the shell with its settings folder set, capturing standard
 * output and error in a temporary folder's files, and compares outputs with golden files once
 * machine paths become placeholders.
 */
#include "CliHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestSupport.h"

namespace clitest {

LTRun Run(const std::string& settingsDir, const std::string& args, const std::string& launcher) {
  const testsupport::TempDir capture;
  LTRun run;
  // Grouped, so that the redirections of the command line stand.
  run.status = testsupport::RunCommand(
      "{ QRNSOLVO_SETTINGS_DIR=" + settingsDir + " " + (launcher.empty() ? "" : launcher + " ") +
      QRN_CLI_PATH + " " + args + " >" + capture.File("out") + " 2>" + capture.File("err") + "; }");
  // Both files are read after the command has ended, before the temporary folder goes away at
  // return.
  run.out = testsupport::ReadFile(capture.File("out"));
  run.err = testsupport::ReadFile(capture.File("err"));
  return run;
}

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty pattern would match at every position and the loop would never end.
  if (from.empty()) return;
  // The search resumes after the inserted text, so replacing "a" by "aa" in "a" gives "aa" and
  // stops.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

void ExpectGolden(const std::string& name, const std::string& text,
                  const TPlaceholders& placeholders) {
  std::string actual = text;
  ReplaceAll(actual, testsupport::DataDir(), "<DATA>");
  ReplaceAll(actual, testsupport::CatalogueFixtureDir(), "<FIXTURES>");
  // Later patterns are sought in text the earlier replacements have already changed.
  for (const auto& [path, placeholder] : placeholders) ReplaceAll(actual, path, placeholder);
  testsupport::ExpectGoldenFile("cli/golden/" + name, actual);
}

}  // namespace clitest
