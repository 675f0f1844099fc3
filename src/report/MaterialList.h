#pragma once

#include <string>
#include <vector>

#include "documents/DocGrid.h"

class CTDbObject;
class CTDesignContext;
struct LTCentralTab;

// The material list: every catalogue item the project needs, with its quantity, as the report
// prints it and the CSV export writes it.

// One line of the list. The object is a catalogue object the list does not own (a cached
// instance of the catalogue or one of the core's controller choices).
struct LTQtyItem {
  CTDbObject* object = nullptr;
  int quantity = 0;
  // Sort group by the object's kind: 0 outdoor units, 1 BS boxes, 2 indoor units, 3 ventilation
  // units, 4 joints and headers, 5 central controllers, 1000 + table id for anything else.
  int group = 0;
  std::string description;
  int charset = 204;  // the description's character set
};

using LTQtyList = std::vector<LTQtyItem>;

// A central controller's description: a text made only of lower-case Latin letters and blanks
// gets an upper-case first letter; any other text is returned as it is.
std::string ControllerDescription(const std::string& text);

// Adds quantity pieces of a catalogue object: to the line that holds the same object, or an
// object of the same table and record, else as a new line with the group and description of its
// kind.
void AddQtyItem(LTQtyList& list, CTDbObject& object, int quantity);

// Sorts the lines by group, then by the object's name without regard to case, then by record id
// (the list sort).
void SortQtyList(LTQtyList& list);

// The project's material list, sorted: the model of every placement in project order with its
// options as ordered (OrderedOptions: the used ones the model offers and the model's standard
// ones, each as many times as the model's offer requires), the joints and headers of every
// system's piping, the adapter of every adapter placement without model, the management system
// chosen on the central tab and the controllers of its central-controller solution with their
// sub-components. The tab must have been filled (FillCentralTab) for the current project.
LTQtyList ComputeMaterialList(const CTDesignContext& design, const LTCentralTab& centralTab);
// The same after filling a central tab of its own.
LTQtyList ComputeMaterialList(const CTDesignContext& design);

// The list as a table: 3 columns, 1 header row ("Модель", "Кол-во", "Описание"), with borders;
// per line the object's name, the quantity (right-aligned) and the description.
CTDocGrid MaterialListTable(const LTQtyList& list);
