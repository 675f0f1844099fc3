/*
 * Builds small piping designs by hand on a test factory and reads them back for checks.
 * PipingFixture owns the project and every placement it inserts. Its Add methods insert a named
 * placement and connect it under a parent or the system, optionally before a sibling. The free
 * functions reload placements with their parent links, render a system's piping tree as a compact
 * text shape, and check that the stored nodes form a consistent tree. StoredShape and
 * ExpectConsistent drop the system's piping tree before reading it.
 */
#include "PipingTestSystem.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "design/piping/PipingTree.h"
#include "design/piping/SystemPiping.h"
#include "objectstore/ListSort.h"
#include "platform/MemoryStream.h"
#include "support/TestSupport.h"

PipingFixture::PipingFixture(CTBaseFactory& f) : factory(f) {
  project = std::make_unique<Cls_QsProject>(0, &factory);
  project->Insert();
}

template <class T>
T& PipingFixture::Insert(const std::string& name) {
  // The vector placements takes ownership. The returned reference stays valid after the move
  // because only the owning pointer moves, not the object.
  auto placement = std::make_unique<T>(0, &factory);
  placement->SetName(name);
  placement->SetProject(project.get());
  placement->Insert();
  T& result = *placement;
  placements.push_back(std::move(placement));
  return result;
}

void PipingFixture::Connect(Cls_QsDevicePlacement& placement, Cls_QsOutPlacement& system,
                            Cls_QsDevicePlacement* parent, Cls_QsDevicePlacement* before) {
  // A null parent connects the placement directly under the system.
  ConnectPlacement(system, &placement, parent ? parent : &system, before);
}

Cls_QsOutPlacement& PipingFixture::AddSystem(const std::string& name) {
  auto& system = Insert<Cls_QsOutPlacement>(name);
  // The root is a device node whose system and placement are both the system itself. The node
  // object is local and is destroyed on return, after its Insert.
  Cls_QsDevicePipingNode root(0, &factory);
  root.SetSystem(&system);
  root.SetPlacement(&system);
  root.Insert();
  return system;
}

TestIndoor& PipingFixture::AddIndoor(const std::string& name, Cls_QsOutPlacement& system,
                                     Cls_QsDevicePlacement* parent, Cls_QsDevicePlacement* before) {
  auto& unit = Insert<TestIndoor>(name);
  Connect(unit, system, parent, before);
  return unit;
}

TestAEX& PipingFixture::AddAEX(const std::string& name, Cls_QsOutPlacement& system,
                               Cls_QsDevicePlacement* parent, Cls_QsDevicePlacement* before) {
  auto& unit = Insert<TestAEX>(name);
  Connect(unit, system, parent, before);
  return unit;
}

Cls_QsBSBPlacement& PipingFixture::AddBox(const std::string& name, Cls_QsOutPlacement& system,
                                          Cls_QsDevicePlacement* parent) {
  auto& box = Insert<Cls_QsBSBPlacement>(name);
  Connect(box, system, parent, nullptr);
  return box;
}

Cls_QsHeaderPlacement& PipingFixture::AddHeader(const std::string& name, Cls_QsOutPlacement& system,
                                                int connections, Cls_QsDevicePlacement* parent) {
  auto& header = Insert<Cls_QsHeaderPlacement>(name);
  // The connection count is set and posted before the header is connected.
  header.SetNbConnections(connections);
  header.Post();
  Connect(header, system, parent, nullptr);
  return header;
}

// The unit is inserted without Connect.
TestIndoor& PipingFixture::AddUnconnected(const std::string& name) {
  return Insert<TestIndoor>(name);
}

std::vector<std::unique_ptr<Cls_QsDevicePlacement>> LinkedPlacements(CTBaseFactory& factory) {
  std::vector<std::unique_ptr<Cls_QsDevicePlacement>> all;
  std::map<std::pair<int, int>, Cls_QsDevicePlacement*> byKey;
  // Objects that are not placements stay with their original owner; each placement is released
  // into all.
  for (auto& object : CTDbObject::AllObjects(Cls_QsDevicePlacement::kTableId, true, &factory)) {
    auto* placement = dynamic_cast<Cls_QsDevicePlacement*>(object.get());
    if (!placement) continue;
    object.release();
    all.emplace_back(placement);
    // The key uses both table and record id, so placements of different tables with equal record
    // ids stay apart.
    byKey[{placement->TableId(), placement->RecordId()}] = placement;
  }
  for (auto& placement : all) {
    const LTRecordRef parent = placement->GetParentRef();
    const auto it = byKey.find({parent.tableId, parent.recordId});
    // Unset parent references, and parents that were not loaded, are skipped; such a placement
    // keeps no parent pointer.
    if (!parent.IsSet() || it == byKey.end()) continue;
    placement->SetParentPointer(it->second);
    it->second->Children().push_back(placement.get());
  }
  for (auto& placement : all) {
    // Each children list is sorted on sequence number with ListSort.
    ListSort(placement->Children(),
             [](Cls_QsDevicePlacement* later, Cls_QsDevicePlacement* earlier) {
               return later->GetSeqNr() < earlier->GetSeqNr();
             });
  }
  return all;
}

Cls_QsDevicePlacement* FindPlacement(const std::vector<std::unique_ptr<Cls_QsDevicePlacement>>& all,
                                     const std::string& name) {
  for (const auto& placement : all) {
    // The first placement with that name is returned; null when there is none.
    if (placement->Name() == name) return placement.get();
  }
  return nullptr;
}

// Renders a node and its subtree: null as "-", joints as J(...), headers as name[...], and other
// nodes as their name with any children in parentheses. For root -> J1(U1, J2(U2, U3)) under a
// system named S, this gives S(J(U1, J(U2, U3))).
std::string Shape(const Cls_QsPipingNode* node) {
  if (!node) return "-";
  std::string inner;
  for (const Cls_QsPipingNode* child : node->Children()) {
    if (!inner.empty()) inner += ", ";
    inner += Shape(child);
  }
  if (node->IsJoint()) return "J(" + inner + ")";
  // A node without a placement is shown as "?".
  const std::string name = node->GetPlacement() ? node->GetPlacement()->Name() : "?";
  if (node->IsHeader()) return name + "[" + inner + "]";
  return inner.empty() ? name : name + "(" + inner + ")";
}

std::string StoredShape(Cls_QsOutPlacement& system) {
  system.DropPipingTree();
  return Shape(GetRootNode(system));
}

std::size_t StoredNodeCount(Cls_QsOutPlacement& system) {
  // Counts the piping node records whose system field refers to this system, whether or not the
  // tree reaches them.
  return system.RelatedObjects(Cls_QsPipingNode::kTableId, Cls_QsPipingNode::kSystem).size();
}

void ExpectConsistent(Cls_QsOutPlacement& system) {
  system.DropPipingTree();
  CTPipingTree& tree = PipingTree(system);
  // A failed ASSERT returns from ExpectConsistent, so no further checks run.
  ASSERT_NE(tree.Root(), nullptr);
  EXPECT_TRUE(tree.LeftOut().empty()) << "nodes left out of the stored tree";
  // Nothing left out plus equal counts means every stored node appears in the tree.
  EXPECT_EQ(StoredNodeCount(system), tree.Nodes().size());
  for (Cls_QsPipingNode* node : tree.Nodes()) {
    const LTRecordRef parent = node->GetParentNodeRef();
    if (node->IsRoot()) {
      EXPECT_FALSE(parent.IsSet());
      continue;
    }
    ASSERT_NE(node->GetParent(), nullptr);
    // The stored parent reference must match the record id of the linked parent.
    EXPECT_EQ(parent.recordId, node->GetParent()->RecordId());
    if (node->IsJoint()) {
      // Joints must branch into exactly two children; device nodes continue into at most one.
      EXPECT_EQ(node->Children().size(), 2u) << "joint " << node->RecordId();
    }
    if (node->IsDevice()) {
      EXPECT_LE(node->Children().size(), 1u);
    }
    if (!node->IsDevice()) {
      // Children of non-device nodes must carry sequence numbers 0, 1, 2, ... in list order.
      for (std::size_t i = 0; i < node->Children().size(); ++i) {
        EXPECT_EQ(node->Children()[i]->GetSeqNr(), static_cast<int>(i));
      }
    }
  }
}

Cls_QsPipingNode* NodeOf(Cls_QsOutPlacement& system, const Cls_QsDevicePlacement& placement) {
  return PipingTree(system).NodeOf(placement);
}

bool LoadCatalogueFixture(const ProjectTestStore& store, const std::string& name) {
  CTMemoryStream stream(testsupport::ReadFile(testsupport::CatalogueFixture(name)));
  // The static_cast requires engine 0 of the store's factory to be a CTMemDbEngine; the function
  // returns the result of LoadFromStream.
  return static_cast<CTMemDbEngine&>(*store.factory.Engine(0)).LoadFromStream(stream);
}
