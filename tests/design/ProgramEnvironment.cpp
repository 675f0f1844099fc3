/*
 * Builds the shared program state once, before the first test, in a gtest global environment, and
 * hands it out through the accessors below. Those accessors dereference g_program, so they can
 * only be used between SetUp and TearDown. SetUp installs the process settings and the message
 * front end before the engines and the factory are made. It makes the catalogue read-only and
 * gives it the glossary before ConnectAll. TearDown undoes these steps in reverse order.
 */
#include "design/ProgramEnvironment.h"

#include <gtest/gtest.h>

#include <memory>

#include "i18n/BuiltinMessages.h"
#include "i18n/MessageUi.h"
#include "i18n/ProgramGlossary.h"
#include "objectstore/DbEngine.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"

namespace programtest {

namespace {

struct LTProgram {
  testsupport::TempDir dir;
  // dir is declared before settings, so the folder exists when the settings take their two file
  // paths from it.
  CTSettingsStore settings{dir.File("user.txt"), dir.File("machine.txt")};
  CTHeadlessMessageUi ui;
  std::unique_ptr<CTScopedMessageUi> scopedUi;
  CTGlossary glossary;
  bool glossaryLoaded = false;
  std::unique_ptr<CTFactory> factory;
  std::unique_ptr<CTScopedDefaultFactory> defaultFactory;
  bool connected = false;
};

LTProgram* g_program = nullptr;

class CTProgramEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    g_program = new LTProgram;
    LTProgram& p = *g_program;
    CTSettingsStore::SetProcess(&p.settings);
    RegisterBuiltinMessages();
    p.scopedUi = std::make_unique<CTScopedMessageUi>(p.ui);
    RegisterProgramEngines();
    EnsureProjectDataSource();
    p.factory = std::make_unique<CTFactory>();
    p.defaultFactory = std::make_unique<CTScopedDefaultFactory>(*p.factory);
    p.factory->SetReadOnly(CTFactory::kCatalogue, true);
    p.glossaryLoaded = LoadProgramGlossary(p.glossary);
    p.factory->SetGlossary(CTFactory::kCatalogue, &p.glossary);
    p.connected = p.factory->ConnectAll();
  }
  void TearDown() override {
    // The default-factory scope is dropped before the factory it refers to, and the process
    // settings are cleared before the struct that owns them is deleted.
    g_program->factory->DisconnectAll();
    g_program->defaultFactory.reset();
    g_program->factory.reset();
    g_program->scopedUi.reset();
    CTSettingsStore::SetProcess(nullptr);
    delete g_program;
    g_program = nullptr;
  }
};

// Registering during static initialisation makes gtest run SetUp before any test; gtest owns the
// environment object it is given.
[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new CTProgramEnvironment);

}  // namespace

bool Connected() {
  return g_program->connected;
}
CTFactory& Factory() {
  return *g_program->factory;
}
CTHeadlessMessageUi& Ui() {
  return g_program->ui;
}
CTGlossary& Glossary() {
  return g_program->glossary;
}
bool GlossaryLoaded() {
  return g_program->glossaryLoaded;
}

void ResetProject() {
  CTFactory& factory = Factory();
  if (factory.IsDatabaseConnected(CTFactory::kProject))
    factory.DisconnectDatabase(CTFactory::kProject);
  factory.ConnectDatabase(CTFactory::kProject);
  factory.Engine(CTFactory::kProject)->Connect("", "", true);
}

}  // namespace programtest
