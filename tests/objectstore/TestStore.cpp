/*
 * Builds the fixture that the object-store tests run against. CTTestFactory declares the two
 * databases, the tables with their fields, the links between tables and one record class per
 * concrete table, and only then calls FinishRegistration. TestStore brings up the process around
 * it in a fixed order: settings, data sources, the headless message front end and the memory
 * engine class. After that it connects the factory and discards whatever the change callback
 * recorded while connecting. The destructor undoes this: it disconnects, unsets the process
 * settings and deletes any catalogue file it wrote.
 */
#include "TestStore.h"

#include <cstdio>
#include <stdexcept>

#include "i18n/BuiltinMessages.h"
#include "objectstore/TableInfo.h"
#include "platform/MemoryStream.h"
#include "support/TestSupport.h"

namespace teststore {

namespace {

// A reference takes two consecutive integer fields, "_CLS_REF" at index and "_OBJ_REF" at index +
// 1. That is why the field enums skip a number after each reference: DEV_Family fills 4 and 5,
// DEV_Model fills 6 and 7, and PIP_From fills 2 and 3 before PIP_Owner starts at 4.
void AddReference(CTTableInfo& table, int index, const std::string& name) {
  table.AddField(index, CTFieldInfo::Integer(name + "_CLS_REF", true, 0));
  table.AddField(index + 1, CTFieldInfo::Integer(name + "_OBJ_REF", true, 0));
}

}  // namespace

// The charset is always reported as 0. The text is the raw bytes of the table's name field, or
// empty when NameFieldIndex is negative.
void CTTestRecord::GetName(int& charset, std::string& text) const {
  charset = 0;
  const int field = Table().NameFieldIndex();
  text = field >= 0 ? Values().GetBytes(field) : std::string();
}

// On a table whose NameFieldIndex is negative this does nothing, so naming such an object has no
// effect.
void CTTestRecord::SetName(const std::string& text) {
  const int field = Table().NameFieldIndex();
  if (field >= 0) SetString(field, text);
}

// The saved text begins with "EDI100", as the text-format tests check. The databases are
// registered in the order that TestStore relies on: engine 0 is the catalogue and engine 1 is the
// project.
CTTestFactory::CTTestFactory() : CTBaseFactory("EDI", 100, 100) {
  RegisterDatabase("TestCatalogue");
  RegisterDatabase("TestProject");
  // 21 is one more than the highest table id used here, kModel = 20.
  SetTableListSize(21);
  // These are the flags for tables with unique, required names. TBL_Pipe is created with 0
  // instead, so it gets neither.
  const int ur = CTTableInfo::kUniqueNames | CTTableInfo::kNameRequired;

  // The last argument matches the database column of the header's table map: 1 for the project
  // tables and 0 for TBL_Model.
  CTTableInfo* family =
      AddTable(std::make_unique<CTTableInfo>(kFamily, ur, -1, "BSBox", "TBL_Family", 1));
  family->AddField(0, CTFieldInfo::Integer("FAM_ID", true, 0));
  // The trailing true marks this field as the table's name field, which GetName and SetName then
  // read and write through NameFieldIndex.
  family->AddField(kFamName, CTFieldInfo::String("FAM_Name", false, true, ""), true);
  family->AddField(kFamRank, CTFieldInfo::Integer("FAM_Rank", true, 3));

  // TBL_Device is abstract, and the registration loop below gives it no record class, so devices
  // are only created as indoor or outdoor units.
  CTTableInfo* device = AddTable(std::make_unique<CTTableInfo>(kDevice, ur | CTTableInfo::kAbstract,
                                                               -1, "Device", "TBL_Device", 1));
  device->AddField(0, CTFieldInfo::Integer("DEV_ID", true, 0));
  device->AddField(kDevName, CTFieldInfo::String("DEV_Name", false, true, ""), true);
  device->AddField(kDevPower, CTFieldInfo::Double("DEV_Power", true, 2.5));
  device->AddField(kDevNotes, CTFieldInfo::String("DEV_Notes", true, false, "none"));
  AddReference(*device, kDevFamily, "DEV_Family");
  AddReference(*device, kDevModel, "DEV_Model");

  // Both subclasses inherit fields 0 to 7 from TBL_Device (ID, name, power, notes and two
  // references of two fields each). Each subclass then numbers its own fields from 8. For this
  // reason kIndCooling and kOutInstalled are both 8, and kIndPhoto and kOutPrice are both 9.
  for (int id : {kIndoor, kOutdoor}) {
    const bool indoor = id == kIndoor;
    CTTableInfo* t = AddTable(
        std::make_unique<CTTableInfo>(id, ur, kDevice, indoor ? "IndoorUnit" : "OutdoorUnit",
                                      indoor ? "TBL_Indoor" : "TBL_Outdoor", 1));
    // The parent's fields are inherited; the subclass adds its own from index 8 on.
    t->AddField(0, CTFieldInfo::Integer(indoor ? "IND_ID" : "OUT_ID", true, 0));
    if (indoor) {
      t->AddField(kIndCooling, CTFieldInfo::Boolean("IND_Cooling", true, true));
      t->AddField(kIndPhoto, CTFieldInfo::Blob("IND_Photo"));
    } else {
      t->AddField(kOutInstalled, CTFieldInfo::Date("OUT_Installed", true, 0));
      t->AddField(kOutPrice, CTFieldInfo::Currency("OUT_Price", true, 0));
    }
  }

  // TBL_Pipe has no flags and no name field, so SetName on a pipe is a no-op.
  CTTableInfo* pipe = AddTable(std::make_unique<CTTableInfo>(kPipe, 0, -1, "Pipe", "TBL_Pipe", 1));
  pipe->AddField(0, CTFieldInfo::Integer("PIP_ID", true, 0));
  pipe->AddField(kPipLength, CTFieldInfo::Double("PIP_Length", true, 0));
  AddReference(*pipe, kPipFrom, "PIP_From");
  AddReference(*pipe, kPipOwner, "PIP_Owner");

  CTTableInfo* model =
      AddTable(std::make_unique<CTTableInfo>(kModel, ur, -1, "Model", "TBL_Model", 0));
  model->AddField(0, CTFieldInfo::Integer("MOD_ID", true, 0));
  model->AddField(kModCode, CTFieldInfo::String("MOD_Code", true, true, ""), true);

  // Each link names the table it points to, then the referring table and the first of that table's
  // two reference fields. The flags decide what the engine enforces: a checked reference must
  // point to an existing record, and a one-to-one reference may be held by only one record, as the
  // malformed-file cases show.
  AddLink(kFamily, std::make_unique<CTTableLink>(1, "Device_Family", "family", kDevice, kDevFamily,
                                                 CTTableLink::kChecked));
  AddLink(kDevice, std::make_unique<CTTableLink>(2, "Pipe_From", "from", kPipe, kPipFrom,
                                                 CTTableLink::kCascade));
  AddLink(kOutdoor, std::make_unique<CTTableLink>(3, "Pipe_Owner", "owner", kPipe, kPipOwner,
                                                  CTTableLink::kChecked | CTTableLink::kOneToOne));
  AddLink(kModel, std::make_unique<CTTableLink>(4, "Device_Model", "model", kDevice, kDevModel, 0));

  // Every concrete table gets a record class, and kDevice is left out. The lambda captures id by
  // value, so each class builds records carrying its own table id.
  for (int id : {kFamily, kIndoor, kOutdoor, kPipe, kModel}) {
    RegisterClass(id, [id](int recordId, CTBaseFactory* f) {
      return std::make_unique<CTTestRecord>(id, recordId, f);
    });
  }
  FinishRegistration();
}

// The settings store lives in its own temporary directory, and it must be installed for the
// process before the data sources are ensured. The data-source entries are read and written
// through those settings, as the data-source test shows.
TestStore::TestStore(const std::string& catalogueText)
    : settingsDir(std::make_unique<testsupport::TempDir>()),
      settings(std::make_unique<CTSettingsStore>(settingsDir->File("user.txt"),
                                                 settingsDir->File("machine.txt"))) {
  RegisterBuiltinMessages();
  CTSettingsStore::SetProcess(settings.get());
  CTMemDbEngine::EnsureDataSource("TestCatalogue");
  CTMemDbEngine::EnsureDataSource("TestProject");
  // This routes messages to the headless ui, where tests read them through ui.Shown(). scopedUi is
  // declared after ui, so it is destroyed first.
  scopedUi = std::make_unique<CTScopedMessageUi>(ui);
  // Clearing the engine classes first leaves the memory engine as the only class registered before
  // ConnectAll.
  CTBaseFactory::ClearEngineClasses();
  CTMemDbEngine::RegisterClass();
  if (!catalogueText.empty()) {
    // The counter is shared across the process, so every store that preloads a catalogue writes a
    // distinct file beside the path of a fresh temporary directory.
    static int counter = 0;
    catalogueFile =
        testsupport::TempDir().Path() + "-catalogue-" + std::to_string(++counter) + ".txt";
    testsupport::WriteFile(catalogueFile, catalogueText);
    factory.SetFileName(0, catalogueFile);
  }
  // The catalogue is read-only whether or not a catalogue file was set.
  factory.SetReadOnly(0, true);
  // Only database 1 reports changes. Each call appends "kind table id" and the changed flag in
  // step, so changes[i] and changedFlags[i] describe the same call.
  factory.SetChangeCallback(1,
                            [this](int changed, int table, int kind, const std::string*, int id) {
                              changes.push_back(std::to_string(kind) + " " + std::to_string(table) +
                                                " " + std::to_string(id));
                              changedFlags.push_back(changed);
                            });
  // The constructor throws so that a test never runs against a store that failed to connect.
  if (!factory.ConnectAll()) throw std::runtime_error("test store did not connect");
  // Changes caused by connecting are dropped, so a test sees only the changes that it causes
  // itself.
  changes.clear();
  changedFlags.clear();
}

// The factory is disconnected while the process settings are still installed. The members are
// destroyed only after this body has run.
TestStore::~TestStore() {
  factory.DisconnectAll();
  CTSettingsStore::SetProcess(nullptr);
  if (!catalogueFile.empty()) std::remove(catalogueFile.c_str());
}

// The static_cast holds because the constructor registered CTMemDbEngine as the only engine class.
CTMemDbEngine& TestStore::Project() const {
  return static_cast<CTMemDbEngine&>(*factory.Engine(1));
}
CTMemDbEngine& TestStore::Catalogue() const {
  return static_cast<CTMemDbEngine&>(*factory.Engine(0));
}

// Record id 0 asks CreateObject for a new object, and Insert then gives it the table's next
// automatic id. An empty name leaves the object unnamed.
std::unique_ptr<CTDbObject> TestStore::Add(int tableId, const std::string& name) {
  auto object = factory.CreateObject(tableId, 0);
  if (!name.empty()) object->SetName(name);
  object->Insert();
  return object;
}

std::string TestStore::SaveText() const {
  CTMemoryStream stream;
  Project().SaveToStream(stream);
  return stream.Text();
}

}  // namespace teststore
