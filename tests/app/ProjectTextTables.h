#pragma once

#include "design/model/QsHeaderPlacement.h"
#include "design/model/QsIndPlacement.h"
#include "design/model/QsOutPlacement.h"
#include "design/model/QsPipingNodes.h"

// The tables and parent fields that the tests damaging a saved project's text name.
inline constexpr int kInd = Cls_QsIndPlacement::kTableId;
inline constexpr int kOut = Cls_QsOutPlacement::kTableId;
inline constexpr int kHeader = Cls_QsHeaderPlacement::kTableId;
inline constexpr int kJoint = Cls_QsJointPipingNode::kTableId;
inline constexpr int kDeviceNode = Cls_QsDevicePipingNode::kTableId;
inline constexpr char kPlacementParent[] = "Fld_QsDevicePlacement";
inline constexpr char kNodeParent[] = "Fld_QsPipingNode";
