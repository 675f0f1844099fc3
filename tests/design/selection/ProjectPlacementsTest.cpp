/*
 * Tests how a project's placement cache builds the parent and child tree from stored records:
 * ordering by sequence numbers, cutting parent references that cannot be walked or are not
 * allowed, the depth limit, top-level and indoor orders, deletion with its questions and refusals,
 * recalculation flags on unconnected placements, and loading a large project. The helpers find
 * placements by name, list names in order, check that the tree can be walked, and write parent
 * references as raw fields. Each test builds its own DesignStore. Many open a second Cls_QsProject
 * on the same factory, so the tree is read back from the stored records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "catalogue/IndoorUnits.h"
#include "design/DesignStore.h"
#include "design/model/QsBSBPlacement.h"
#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsIndVariantPlacements.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"
#include "design/piping/PlacementNodes.h"
#include "design/piping/SystemPiping.h"
#include "design/selection/Recalculation.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Ansi;
using Names = std::vector<std::string>;

// Linear search over the cache. A miss adds a non-fatal failure and returns nullptr, so the test
// keeps reporting.
Cls_QsDevicePlacement* Find(Cls_QsProject& project, const std::string& name) {
  for (const auto& p : project.GetPlacements()) {
    if (p->Name() == name) return p.get();
  }
  ADD_FAILURE() << "no placement " << name;
  return nullptr;
}

// Keeps the order of the input, so comparing with a Names literal checks the order as well as
// membership.
template <class T>
Names NamesOf(const std::vector<T*>& placements) {
  Names names;
  for (const T* p : placements) names.push_back(p->Name());
  return names;
}

// Every placement of the cache is reached exactly once from the top level, parents and children
// agree, and every stored parent reference names the parent in the tree.
void ExpectWalkableTree(Cls_QsProject& project) {
  // The set catches a placement reached twice, from a loop or a shared child. The size check at
  // the end catches placements that no top-level placement reaches.
  std::set<Cls_QsDevicePlacement*> seen;
  // Depth-first walk with an explicit stack. The visiting order does not matter here, only
  // reachability and parent agreement.
  std::vector<Cls_QsDevicePlacement*> stack = project.GetTopLevelPlacements();
  for (Cls_QsDevicePlacement* top : stack) EXPECT_EQ(top->GetParent(), nullptr) << top->Name();
  while (!stack.empty()) {
    Cls_QsDevicePlacement* p = stack.back();
    stack.pop_back();
    EXPECT_TRUE(seen.insert(p).second) << p->Name() << " is reached twice";
    for (Cls_QsDevicePlacement* child : p->Children()) {
      EXPECT_EQ(child->GetParent(), p) << child->Name();
      stack.push_back(child);
    }
  }
  // No duplicates and an equal size together mean every cached placement was reached exactly once.
  EXPECT_EQ(seen.size(), project.GetPlacements().size());
  for (const auto& p : project.GetPlacements()) {
    const Cls_QsDevicePlacement* parent = p->GetParent();
    // The default LTRecordRef stands for an unconnected placement. The ids are compared only when
    // there is a parent, and IsSet must agree with the parent's presence.
    const LTRecordRef expected =
        parent ? LTRecordRef{parent->TableId(), parent->RecordId()} : LTRecordRef{};
    EXPECT_EQ(p->GetParentRef().IsSet(), parent != nullptr) << p->Name();
    if (parent) {
      EXPECT_EQ(p->GetParentRef().tableId, expected.tableId) << p->Name();
      EXPECT_EQ(p->GetParentRef().recordId, expected.recordId) << p->Name();
    }
  }
}

// Writes a parent reference as a corrupt file could hold it.
void StoreParentRef(Cls_QsDevicePlacement& p, int tableId, int recordId) {
  // The reference is two int fields, the table id at kParent and the record id at kParent + 1.
  // Writing them directly lets a test store any pair, including ones no valid tree would hold.
  p.SetInt(Cls_QsDevicePlacement::kParent, tableId);
  p.SetInt(Cls_QsDevicePlacement::kParent + 1, recordId);
  p.Post();
}

void StoreParent(Cls_QsDevicePlacement& p, const Cls_QsDevicePlacement& parent) {
  StoreParentRef(p, parent.TableId(), parent.RecordId());
}

// An empty name for an unconnected placement matches the empty entries of the expected parent
// maps.
std::string ParentName(Cls_QsDevicePlacement& p) {
  return p.GetParent() ? p.GetParent()->Name() : "";
}

TEST(PlacementCache, ReadsTheTreeInSequenceOrder) {
  DesignStore d;
  Cls_QsOutPlacement* system = d.AddSystem();
  Cls_QsBSBPlacement* box = AddBSBoxPlacement(*d.project, *system, *system, nullptr);
  Cls_QsIndPlacement* first = d.AddUnit(system, box);
  d.AddUnit(system, system);
  // Connected before the box: the unit comes first among the system's children.
  Cls_QsIndPlacement* before = d.project->AddIndoorPlacement();
  ConnectPlacement(*system, before, system, box);
  // This ventilation placement is named Ind 4 and stays unconnected, so it is the second top-level
  // placement read back below.
  d.project->AddAEXPlacement();
  EXPECT_EQ(NamesOf(system->Children()), (Names{"Ind 3", "BS 1", "Ind 2"}));
  EXPECT_EQ(first->GetSystemAncestor(), box);

  // A second handle on the project reads the same tree from the store.
  Cls_QsProject again(d.project->RecordId(), &d.store.factory);
  // Six placements: Out 1, BS 1, Ind 1 to Ind 3, and the ventilation placement Ind 4.
  ASSERT_EQ(again.GetPlacements().size(), 6u);
  EXPECT_EQ(NamesOf(Find(again, "Out 1")->Children()), (Names{"Ind 3", "BS 1", "Ind 2"}));
  EXPECT_EQ(NamesOf(Find(again, "BS 1")->Children()), (Names{"Ind 1"}));
  EXPECT_EQ(NamesOf(again.GetTopLevelPlacements()), (Names{"Out 1", "Ind 4"}));
  ExpectWalkableTree(again);

  // Adding to a project whose cache was not read yet lists the new placement once.
  Cls_QsProject third(d.project->RecordId(), &d.store.factory);
  third.AddIndoorPlacement();
  // Six read from the store plus one added gives 7. A count of 8 would mean the new placement was
  // listed both when added and when the store was read.
  EXPECT_EQ(third.GetPlacements().size(), 7u);
}

TEST(PlacementCache, NewSystemsHaveTheirRootNode) {
  DesignStore d;
  Cls_QsOutPlacement* system = d.AddSystem();
  const CTDbObjectList nodes =
      CTDbObject::AllObjects(Cls_QsDevicePipingNode::kTableId, false, &d.store.factory);
  // A freshly added system has exactly one piping node, its root.
  ASSERT_EQ(nodes.size(), 1u);
  auto& root = static_cast<Cls_QsDevicePipingNode&>(*nodes.front());
  const LTRecordRef self{system->TableId(), system->RecordId()};
  // The root names the system both as its system and as its placement, and it has no parent node.
  EXPECT_EQ(root.GetSystemRef(), self);
  EXPECT_EQ(root.GetPlacementRef(), self);
  EXPECT_FALSE(root.GetParentNodeRef().IsSet());
}

// A stored tree that cannot be walked as it is, or that hangs a placement below one it may not
// hang below: every such link is cut, the placement becomes unconnected and its reference is
// cleared, what hangs below it stays there, and each cut is a repair with its reason.
TEST(PlacementCache, CorruptParentChainsAreCut) {
  struct Case {
    std::string what;
    std::function<void(std::map<std::string, Cls_QsDevicePlacement*>&)> corrupt;
    std::map<std::string, std::string> parents;  // the parent of each placement afterwards
    std::multiset<int> repairs;                  // the messages of the repairs
  };
  // Out 1 > BS 1 > Ind 1; Out 1 > Ind 2; Ind 3 and Ind 4 unconnected.
  const std::map<std::string, std::string> intact = {{"Out 1", ""},     {"BS 1", "Out 1"},
                                                     {"Ind 1", "BS 1"}, {"Ind 2", "Out 1"},
                                                     {"Ind 3", ""},     {"Ind 4", ""}};
  // Builds the expected parents from the intact tree, overriding only the placements a case
  // changes.
  auto with = [&](std::map<std::string, std::string> changes) {
    std::map<std::string, std::string> parents = intact;
    for (const auto& [name, parent] : changes) parents[name] = parent;
    return parents;
  };
  // Each case corrupts some stored references, then lists the parent every placement should have
  // after reopening and the multiset of repair messages. A unit below a unit is cut by kind even
  // inside a loop, so only the self-parent case reports a loop.
  const std::vector<Case> cases = {
      {"its own parent",
       [](auto& p) { StoreParent(*p["BS 1"], *p["BS 1"]); },
       with({{"BS 1", ""}}),
       {kMsgRepairParentLoop}},
      {"two placements below each other",
       [](auto& p) {
         // Ind 3 and Ind 4 were unconnected, so cutting both kind links leaves the intact tree.
         // That gives two repairs.
         StoreParent(*p["Ind 3"], *p["Ind 4"]);
         StoreParent(*p["Ind 4"], *p["Ind 3"]);
       },
       intact,
       {kMsgRepairParentKind, kMsgRepairParentKind}},
      {"a loop of three with a tail",
       [](auto& p) {
         // All four links hang a unit or a box below a unit, so each is cut: four repairs. Ind 2
         // and BS 1 lose their stored parent and end unconnected. Ind 1 stays below BS 1.
         StoreParent(*p["Ind 2"], *p["Ind 3"]);
         StoreParent(*p["Ind 3"], *p["Ind 4"]);
         StoreParent(*p["Ind 4"], *p["Ind 2"]);
         StoreParent(*p["BS 1"], *p["Ind 3"]);
       },
       with({{"Ind 2", ""}, {"BS 1", ""}}),
       {kMsgRepairParentKind, kMsgRepairParentKind, kMsgRepairParentKind, kMsgRepairParentKind}},
      {"a missing record",
       [](auto& p) { StoreParentRef(*p["Ind 2"], 177, 999); },
       with({{"Ind 2", ""}}),
       {kMsgRepairParentMissing}},
      {"a record of another table",
       [](auto& p) { StoreParentRef(*p["Ind 2"], 173, p["Ind 2"]->GetProjectRef().recordId); },
       with({{"Ind 2", ""}}),
       {kMsgRepairParentMissing}},
      {"a system below a unit",
       [](auto& p) { StoreParent(*p["Out 1"], *p["Ind 3"]); },
       intact,
       {kMsgRepairParentKind}},
      {"a unit below a unit",
       [](auto& p) { StoreParent(*p["Ind 3"], *p["Ind 2"]); },
       intact,
       {kMsgRepairParentKind}},
      {"a box below a unit",
       [](auto& p) { StoreParent(*p["BS 1"], *p["Ind 2"]); },
       with({{"BS 1", ""}}),
       {kMsgRepairParentKind}},
  };
  // Every case starts from a fresh store, so no corruption leaks into the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DesignStore d;
    Cls_QsOutPlacement* system = d.AddSystem();
    Cls_QsBSBPlacement* box = AddBSBoxPlacement(*d.project, *system, *system, nullptr);
    d.AddUnit(system, box);
    d.AddUnit(system, system);
    // Two units with no system and no parent: Ind 3 and Ind 4.
    d.AddUnit(nullptr, nullptr);
    d.AddUnit(nullptr, nullptr);
    std::map<std::string, Cls_QsDevicePlacement*> byName;
    // Collected from the handle that built the tree, before any reference is corrupted.
    for (const auto& p : d.project->GetPlacements()) byName[p->Name()] = p.get();
    c.corrupt(byName);

    // Opening a new handle reads the corrupt records, and that read is what the repairs come from.
    Cls_QsProject opened(d.project->RecordId(), &d.store.factory);
    ExpectWalkableTree(opened);
    for (const auto& [name, parent] : c.parents) {
      EXPECT_EQ(ParentName(*Find(opened, name)), parent) << name;
    }
    std::multiset<int> repairs;
    for (const LTProjectRepair& repair : opened.TakeCacheRepairs()) {
      repairs.insert(repair.message);
      // Every repair carries a text as well as its message number.
      EXPECT_FALSE(repair.text.empty());
    }
    EXPECT_EQ(repairs, c.repairs);
    // TakeCacheRepairs hands the repairs over once; a second call returns none.
    EXPECT_TRUE(opened.TakeCacheRepairs().empty());
    // What was cut is flagged as unconnected.
    RecalculateAll(opened, d.OutdoorUnits());
    for (const auto& [name, parent] : c.parents) {
      Cls_QsDevicePlacement* p = Find(opened, name);
      // A system's own findings are the system check's.
      if (p->TableId() == Cls_QsOutPlacement::kTableId) continue;
      // Placements left without a parent must carry the same error number that the other tests
      // expect on unconnected placements. Connected non-system placements must carry none.
      EXPECT_EQ(p->GetErrorNumber(), parent.empty() ? 10042 : 0) << name;
    }
  }
}

// Two units stored as each other's parent. On reading, both links are cut by kind, so each becomes
// top level.
TEST(PlacementCache, DeletingAPlacementOfARepairedLoopLeavesTheOthers) {
  DesignStore d;
  Cls_QsIndPlacement* a = d.AddUnit(nullptr, nullptr);
  Cls_QsIndPlacement* b = d.AddUnit(nullptr, nullptr);
  StoreParent(*a, *b);
  StoreParent(*b, *a);
  Cls_QsProject opened(d.project->RecordId(), &d.store.factory);
  ASSERT_EQ(opened.GetPlacements().size(), 2u);
  // Deleting must succeed without a question; no button is scripted.
  ASSERT_TRUE(DeletePlacementNode(opened, *Find(opened, "Ind 1")));
  // The stored reference to the deleted unit was cleared, so the store's cascade left Ind 2.
  EXPECT_EQ(CTDbObject::AllObjects(Cls_QsIndPlacement::kTableId, true, &d.store.factory).size(),
            1u);
  EXPECT_EQ(NamesOf(opened.GetTopLevelPlacements()), (Names{"Ind 2"}));
}

TEST(PlacementCache, AChainTooDeepIsCut) {
  DesignStore d;
  Cls_QsOutPlacement* system = d.AddSystem();
  Cls_QsDevicePlacement* parent = system;
  // Each header hangs below the previous one, so header i sits at depth i + 1, down to depth 150.
  for (int i = 0; i < 150; ++i) {
    parent = AddHeaderPlacement(*d.project, *system, *parent, nullptr, 2);
  }
  Cls_QsProject opened(d.project->RecordId(), &d.store.factory);
  ExpectWalkableTree(opened);
  int deepest = 0;
  for (const auto& p : opened.GetPlacements()) {
    int depth = 0;
    for (Cls_QsDevicePlacement* up = p->GetParent(); up; up = up->GetParent()) ++depth;
    deepest = std::max(deepest, depth);
  }
  // The cut keeps depths 1 to 100. The header at depth 101 becomes top level, with its 49
  // descendants at depths 1 to 49, so the maximum stays 100.
  EXPECT_EQ(deepest, 100);
  // The header at depth 101 heads the rest of the chain.
  ASSERT_EQ(opened.GetTopLevelPlacements().size(), 2u);
}

// Names by creation: s1 is Out 1, s2 is Out 2, connected is Ind 1, loose is Ind 2, axd is Ind 3,
// aex is Ind 4.
TEST(PlacementCache, TopLevelAndIndoorOrders) {
  DesignStore d;
  Cls_QsOutPlacement* s1 = d.AddSystem();
  Cls_QsOutPlacement* s2 = d.AddSystem();
  Cls_QsIndPlacement* connected = d.AddUnit(s1, s1);
  Cls_QsIndPlacement* loose = d.AddUnit(nullptr, nullptr);
  Cls_QsAXDPlacement* axd = d.project->AddAXDPlacement();
  Cls_QsAEXPlacement* aex = d.project->AddAEXPlacement();
  s1->SetSeqNr(3);
  s2->SetSeqNr(1);
  loose->SetSeqNr(2);
  axd->SetSeqNr(0);
  aex->SetSeqNr(4);
  connected->SetIuSeqNr(3);
  loose->SetIuSeqNr(1);
  axd->SetIuSeqNr(4);
  aex->SetIuSeqNr(2);
  // Top level by SeqNr: axd 0, s2 1, loose 2, s1 3, aex 4. The connected unit is not top level.
  EXPECT_EQ(NamesOf(d.project->GetTopLevelPlacements()),
            (Names{"Ind 3", "Out 2", "Ind 2", "Out 1", "Ind 4"}));
  // Connected and unconnected indoor-side placements alike.
  EXPECT_EQ(NamesOf(d.project->GetIndoorPlacements()), (Names{"Ind 2", "Ind 4", "Ind 1", "Ind 3"}));

  // Renumbering the tree as shown.
  d.project->RenumberPlacements({s2, s1});
  EXPECT_EQ(s2->GetSeqNr(), 0);
  EXPECT_EQ(s1->GetSeqNr(), 1);
  EXPECT_EQ(connected->GetSeqNr(), 0);
}

// Each test gets the tree built fresh in SetUp, named Out 1, BS 1, Ind 1 to Ind 3, with the header
// between them.
class PlacementDeletion : public ::testing::Test {
 protected:
  // Out 1 > BS 1 > (Ind 1 automatic with model, Ind 2 by hand with model, header > Ind 3).
  void SetUp() override {
    system = d.AddSystem("QHR-10", 0);
    box = AddBSBoxPlacement(*d.project, *system, *system, nullptr);
    automatic = d.AddUnit(system, box, "QFC-20");
    manual = d.AddUnit(system, box, "QFC-25", true);
    header = AddHeaderPlacement(*d.project, *system, *box, nullptr, 3);
    deep = d.AddUnit(system, header, "QFC-32");
  }

  // Counts stored records of a table through the store, independent of the project's cache.
  std::size_t Stored(int table) {
    return CTDbObject::AllObjects(table, false, &d.store.factory).size();
  }

  DesignStore d;
  Cls_QsOutPlacement* system = nullptr;
  Cls_QsBSBPlacement* box = nullptr;
  Cls_QsIndPlacement* automatic = nullptr;
  Cls_QsIndPlacement* manual = nullptr;
  Cls_QsHeaderPlacement* header = nullptr;
  Cls_QsIndPlacement* deep = nullptr;
};

TEST_F(PlacementDeletion, ABoxWithUnitsAsksThenLeavesTheUnitsUnconnected) {
  // Closing the question keeps everything.
  EXPECT_FALSE(DeletePlacementNode(*d.project, *box));
  ASSERT_EQ(d.store.ui.Shown().size(), 1u);
  EXPECT_EQ(d.store.ui.Shown()[0].kind, TShownKind::Question);
  EXPECT_EQ(d.store.ui.Shown()[0].text, Ansi("Вы действительно хотите удалить 'BS-блок BS 1'? "));
  EXPECT_EQ(d.project->GetPlacements().size(), 6u);

  // With yes scripted, the same call deletes the box and the header below it.
  d.store.ui.ScriptButton(kBtnYes);
  EXPECT_TRUE(DeletePlacementNode(*d.project, *box));
  EXPECT_EQ(Stored(Cls_QsBSBPlacement::kTableId), 0u);
  EXPECT_EQ(Stored(Cls_QsHeaderPlacement::kTableId), 0u);
  // All three units stay stored: the box and the header are gone, the units are not.
  EXPECT_EQ(Stored(Cls_QsIndPlacement::kTableId), 3u);
  // Six placements minus the box and the header leaves 4: the system and three now unconnected
  // units.
  EXPECT_EQ(d.project->GetPlacements().size(), 4u);
  EXPECT_TRUE(system->Children().empty());
  EXPECT_EQ(NamesOf(d.project->GetTopLevelPlacements()).size(), 4u);
  ExpectWalkableTree(*d.project);

  // The next recalculation flags them; automatic models go, a model chosen by hand stays.
  RecalculateAll(*d.project, d.OutdoorUnits());
  for (Cls_QsIndPlacement* unit : {automatic, manual, deep}) {
    EXPECT_TRUE(unit->HasError());
    EXPECT_EQ(unit->GetErrorLevel(), 3);
    EXPECT_EQ(unit->GetErrorText(), Ansi("Внутренний блок " + unit->Name() +
                                         " должно быть соединение с наружным блоком "));
  }
  EXPECT_EQ(automatic->GetModel(), nullptr);
  EXPECT_EQ(deep->GetModel(), nullptr);
  EXPECT_NE(manual->GetModel(), nullptr);
  // The system has findings of its own, not the flag of unconnected placements.
  EXPECT_NE(system->GetErrorNumber(), 10042);
}

TEST_F(PlacementDeletion, NothingGoesFromASystemWithPipingLengthsByHand) {
  system->SetLocked(true);
  system->Post();
  // Each of the three is refused, at any depth, with exactly one error shown and no question.
  for (Cls_QsDevicePlacement* p : std::vector<Cls_QsDevicePlacement*>{deep, header, box}) {
    d.store.ui.ClearShown();
    EXPECT_FALSE(DeletePlacementNode(*d.project, *p));
    ASSERT_EQ(d.store.ui.Shown().size(), 1u);
    EXPECT_EQ(d.store.ui.Shown()[0].kind, TShownKind::Error);
  }
  // Only the last message, the box's, is checked word for word.
  EXPECT_EQ(d.store.ui.Shown()[0].text,
            Ansi("Невозможно удалить BS-блок BS 1: он подключен к Наружный блок  Out 1, для "
                 "которого выбран ввод длин трубопровода вручную"));
  EXPECT_EQ(d.project->GetPlacements().size(), 6u);

  // The system itself may go, with everything but its indoor units.
  d.store.ui.ScriptButton(kBtnYes);
  // Deleting the system removes it and its piping nodes. Its units become top level, in their
  // previous order.
  EXPECT_TRUE(DeletePlacementNode(*d.project, *system));
  EXPECT_EQ(Stored(Cls_QsOutPlacement::kTableId), 0u);
  EXPECT_EQ(Stored(Cls_QsDevicePipingNode::kTableId), 0u);
  EXPECT_EQ(NamesOf(d.project->GetTopLevelPlacements()), (Names{"Ind 1", "Ind 2", "Ind 3"}));
}

TEST_F(PlacementDeletion, APlacementWithoutChildrenGoesWithoutQuestion) {
  // A leaf is deleted without a question, leaving the header empty and two units stored.
  EXPECT_TRUE(DeletePlacementNode(*d.project, *deep));
  EXPECT_TRUE(d.store.ui.Shown().empty());
  EXPECT_TRUE(header->Children().empty());
  EXPECT_EQ(Stored(Cls_QsIndPlacement::kTableId), 2u);
}

TEST(PlacementRecalculation, UnconnectedPlacementsAreFlagged) {
  DesignStore d;
  Cls_QsOutPlacement* system = d.AddSystem("QHP-8");
  Cls_QsIndPlacement* inSystem = d.AddUnit(system, system, "QFC-20");
  Cls_QsOutPlacement* other = d.AddSystem();
  Cls_QsBSBPlacement* box = AddBSBoxPlacement(*d.project, *other, *other, nullptr);
  box->SetModel(d.Catalogue<Cls_BSBox>("BSQ-4"));
  // The box loses its system and becomes an unconnected placement with a model.
  Disconnect(*box);
  Cls_QsAEXPlacement* aex = d.project->AddAEXPlacement();
  aex->SetModel(d.Catalogue<Cls_AEX>("QAE-150"));

  RecalculateAll(*d.project, d.OutdoorUnits());
  // The connected placements get the findings of the system check (this catalogue has no
  // capacity data), not the flag.
  EXPECT_NE(system->GetErrorNumber(), 10042);
  EXPECT_NE(inSystem->GetErrorNumber(), 10042);
  EXPECT_EQ(box->GetErrorNumber(), 10042);
  // Recalculation drops the box's automatic model.
  EXPECT_EQ(box->GetModel(), nullptr);
  // A ventilation unit is always chosen by hand.
  EXPECT_EQ(aex->GetErrorNumber(), 10042);
  // The ventilation unit keeps its model even though it is flagged.
  EXPECT_NE(aex->GetModel(), nullptr);
}

// A project of 10,000 placements opens: 100 systems of 99 units each, stored in the reverse of
// their order on screen.
TEST(PlacementCache, OpensTenThousandPlacements) {
  DesignStore d;
  for (int s = 0; s < 100; ++s) {
    // Records built directly with id 0 and inserted, so the order of storage can be controlled.
    Cls_QsOutPlacement system(0, &d.store.factory);
    system.SetProject(d.project.get());
    system.SetName("S" + std::to_string(s));
    // Reversed numbers: S0 gets SeqNr 99 and S99 gets 0, so S99 must come first on screen.
    system.SetSeqNr(99 - s);
    system.Insert();
    for (int u = 0; u < 99; ++u) {
      Cls_QsIndPlacement unit(0, &d.store.factory);
      unit.SetProject(d.project.get());
      unit.SetParent(&system);
      unit.SetName("U" + std::to_string(s) + "-" + std::to_string(u));
      unit.SetSeqNr(98 - u);
      // The smallest number is for s = 99, u = 98: 10000 - (9801 + 98) = 101. So U99-98 leads the
      // indoor list.
      unit.SetIuSeqNr(10000 - (s * 99 + u));
      unit.Insert();
    }
  }
  // A save and load round trip, so the cache is read from loaded records. That is 100 systems plus
  // 9900 units, 10000 in all.
  const std::string file = d.store.SaveText();
  ASSERT_TRUE(d.store.LoadText(file));

  Cls_QsProject opened(d.project->RecordId(), &d.store.factory);
  ASSERT_EQ(opened.GetPlacements().size(), 10000u);
  const std::vector<Cls_QsDevicePlacement*> systems = opened.GetTopLevelPlacements();
  ASSERT_EQ(systems.size(), 100u);
  EXPECT_EQ(systems.front()->Name(), "S99");
  for (Cls_QsDevicePlacement* system : systems) {
    ASSERT_EQ(system->Children().size(), 99u);
    EXPECT_EQ(system->Children().front()->GetSeqNr(), 0);
    EXPECT_EQ(system->Children().back()->GetSeqNr(), 98);
  }
  EXPECT_EQ(opened.GetIndoorPlacements().front()->Name(), "U99-98");
  RecalculateAll(opened, d.OutdoorUnits());
  ExpectWalkableTree(opened);
}

}  // namespace
