/*
 * Builds the test factory's schema from the catalogue and project table lists, optionally cutting
 * off the newer tables, and runs it in a store whose two databases are memory engines. The store's
 * constructor sets the process-wide settings and message front end, registers only the memory
 * engine class and connects. Its destructor disconnects and clears the process settings. Project
 * text goes in and out through memory streams.
 */
#include "ProjectTestStore.h"

#include <stdexcept>
#include <vector>

#include "catalogue/CatalogueClasses.h"
#include "design/model/ProjectClasses.h"
#include "i18n/BuiltinMessages.h"
#include "objectstore/TableDefinitions.h"
#include "platform/MemoryStream.h"

namespace {

// The first table and reference ids of the room check's tables.
constexpr int kFirstRoomTable = 230;
constexpr int kFirstRoomLink = 315;
constexpr int kFirstFloorTable = 240;
constexpr int kFirstFloorLink = 319;

}  // namespace

CTProjectTestFactory::CTProjectTestFactory(bool withRoomTables, bool withFloorTables)
    : CTBaseFactory("EDI", 100, 100) {
  RegisterDatabase("DesignTestCatalogue");
  RegisterDatabase("DesignTestProject");
  SetTableListSize(244);
  std::vector<LTTableDefinition> projectTables;
  for (const LTTableDefinition& table : ProjectTables()) {
    // Turning rooms off drops every id from the first room table up, so the floor tables (from
    // 240) go with them. For example, table 242 stays only when both flags are set, and table 235
    // stays whenever rooms are on.
    if (!withRoomTables && table.id >= kFirstRoomTable) continue;
    if (!withFloorTables && table.id >= kFirstFloorTable) continue;
    projectTables.push_back(table);
  }
  std::vector<LTLinkDefinition> projectLinks;
  for (const LTLinkDefinition& link : ProjectLinks()) {
    // The links are cut the same way, from their own first ids.
    if (!withRoomTables && link.id >= kFirstRoomLink) continue;
    if (!withFloorTables && link.id >= kFirstFloorLink) continue;
    projectLinks.push_back(link);
  }
  CTSchemaBuilder schema(*this);
  schema.AddTables(0, CatalogueTables());
  schema.AddTables(1, projectTables);
  schema.AddLinks(CatalogueLinks());
  schema.AddLinks(projectLinks);
  schema.Register();
}

ProjectTestStore::ProjectTestStore(bool withRoomTables, bool withFloorTables)
    : settingsDir(std::make_unique<testsupport::TempDir>()),
      settings(std::make_unique<CTSettingsStore>(settingsDir->File("user.txt"),
                                                 settingsDir->File("machine.txt"))),
      factory(withRoomTables, withFloorTables) {
  RegisterBuiltinMessages();
  CTSettingsStore::SetProcess(settings.get());
  CTMemDbEngine::EnsureDataSource("DesignTestCatalogue");
  CTMemDbEngine::EnsureDataSource("DesignTestProject");
  scopedUi = std::make_unique<CTScopedMessageUi>(ui);
  // Clearing the engine classes first leaves CTMemDbEngine as the only registered class, which
  // Project and LoadCatalogue rely on when they cast the engines.
  CTBaseFactory::ClearEngineClasses();
  CTMemDbEngine::RegisterClass();
  if (!factory.ConnectAll()) throw std::runtime_error("the test store did not connect");
}

ProjectTestStore::~ProjectTestStore() {
  factory.DisconnectAll();
  CTSettingsStore::SetProcess(nullptr);
}

CTMemDbEngine& ProjectTestStore::Project() const {
  return static_cast<CTMemDbEngine&>(*factory.Engine(1));
}

bool ProjectTestStore::LoadCatalogue(const std::string& fixture) const {
  CTMemoryStream stream(testsupport::ReadFile(testsupport::CatalogueFixture(fixture)));
  return static_cast<CTMemDbEngine&>(*factory.Engine(0)).LoadFromStream(stream);
}

std::string ProjectTestStore::SaveText() const {
  CTMemoryStream stream;
  Project().SaveToStream(stream);
  return stream.Text();
}

bool ProjectTestStore::LoadText(const std::string& text) const {
  CTMemoryStream stream(text);
  return Project().LoadFromStream(stream);
}
