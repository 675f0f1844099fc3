#include "cli/ProjectCommandArgs.h"

#include <ostream>

#include "cli/CliErrors.h"
#include "cli/CliProject.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsProject.h"
#include "design/selection/Recalculation.h"
#include "designfile/DesignCatalogue.h"
#include "platform/CodePage.h"
#include "platform/SafeFileWriter.h"
#include "platform/Stream.h"

// The project file (the first word after the command) and the options after it.
std::optional<std::pair<std::string, CTCliOptions>> ParseProjectArguments(
    const std::vector<std::string>& args, const std::vector<LTCliOption>& known, const char* usage,
    std::ostream& err) {
  if (args.size() < 2 || args[1].empty() || args[1][0] == '-') {
    err << usage;
    return std::nullopt;
  }
  std::vector<std::string> rest{args[0]};
  rest.insert(rest.end(), args.begin() + 2, args.end());
  auto options = ParseCliOptions(rest, known, usage, err);
  if (!options) return std::nullopt;
  return std::make_pair(args[1], std::move(*options));
}

// Opens and recalculates the project, as the desktop program has it after opening.
bool OpenRecalculated(CTCliProject& session, const std::string& file) {
  if (!session.Open(file)) return false;
  const CTDesignCatalogue catalogue(session.Factory());
  session.Project().BuildSeriesLists(catalogue.OutdoorUnits());
  RecalculateAll(session.Project(), catalogue.OutdoorUnits());
  // The command line holds no open project the user could save: a repaired project was said in
  // one line when it opened, and the reports' reminder to save it (the desktop's) stays away.
  session.Core().SetModified(false);
  return true;
}

bool WriteOutputFile(const std::string& path, const std::function<void(CTStream&)>& write,
                     std::ostream& err) {
  std::string reason;
  if (WriteFileSafely(path, write, reason)) return true;
  return CliFail(err, kMsgCannotCreate, path, reason), false;
}

bool WriteBytes(const std::string& path, const std::string& bytes, std::ostream& err) {
  return WriteOutputFile(
      path, [&bytes](CTStream& stream) { stream.WriteAll(bytes); }, err);
}

Cls_QsOutPlacement* FindSystem(Cls_QsProject& project, const std::string& utf8Name) {
  const std::string name = Cp1251FromUtf8(utf8Name);
  for (Cls_QsDevicePlacement* top : project.GetTopLevelPlacements()) {
    auto* system = dynamic_cast<Cls_QsOutPlacement*>(top);
    if (system && system->Name() == name) return system;
  }
  return nullptr;
}
