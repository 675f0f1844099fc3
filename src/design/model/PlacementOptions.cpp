// The options of placements: the used-option records, their reconciliation with the model's
// offers and the editing of several placements' options at once.

#include "design/model/PlacementOptions.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "catalogue/DeviceOptions.h"
#include "catalogue/Devices.h"
#include "design/model/QsDevicePlacement.h"
#include "design/model/QsUsedOption.h"
#include "i18n/MessageCatalog.h"
#include "i18n/MessageNumbers.h"
#include "objectstore/BaseFactory.h"
#include "objectstore/TableInfo.h"

namespace {

// Both the table id and the record id must match; a record id alone is not compared.
bool SameRecord(const CTDbObject& object, const LTRecordRef& ref) {
  return object.TableId() == ref.tableId && object.RecordId() == ref.recordId;
}

bool Contains(const std::vector<Cls_DeviceOption*>& options, const Cls_DeviceOption* option) {
  return std::find(options.begin(), options.end(), option) != options.end();
}

// The options of a model's offers found among the given options, in offer order without
// repetition, and which of them the model offers as standard.
struct LTModelOffer {
  std::vector<Cls_DeviceOption*> options;
  std::vector<Cls_DeviceOption*> standard;
};

// Walks the model's offers in order and maps each offer's option reference to the pointer held in
// the given list. The Contains checks are linear, so each option enters each list once however
// many offers name it.
LTModelOffer OfferOf(Cls_QsDevicePlacement& placement, CTDbObject* model,
                     const std::vector<Cls_DeviceOption*>& catalogueOptions) {
  LTModelOffer offer;
  for (const auto& combination : placement.GetOptionCombinations(model)) {
    const LTRecordRef ref = combination->DeviceOptionRef();
    auto match = std::find_if(catalogueOptions.begin(), catalogueOptions.end(),
                              [&](const Cls_DeviceOption* o) { return o && SameRecord(*o, ref); });
    // An offer whose option is not among the given options is left out of both lists.
    if (match == catalogueOptions.end()) continue;
    if (!Contains(offer.options, *match)) offer.options.push_back(*match);
    if (combination->IsStandard() && !Contains(offer.standard, *match)) {
      offer.standard.push_back(*match);
    }
  }
  return offer;
}

}  // namespace

Cls_DeviceOption* CatalogueOption(const LTRecordRef& ref, CTBaseFactory* factory) {
  // An unset reference returns null without asking the factory.
  if (!ref.IsSet()) return nullptr;
  const CTTableInfo* table = CTBaseFactory::OrDefault(factory)->TableById(ref.tableId);
  // The table must exist and descend from the option table, so a reference into another table
  // yields null instead of a looked-up object of the wrong kind.
  if (!table || !table->DescendsFrom(Cls_DeviceOption::kTableId)) return nullptr;
  // The dynamic_cast also yields null when the cached object is not a Cls_DeviceOption.
  return dynamic_cast<Cls_DeviceOption*>(
      CTDbObject::CachedObject(ref.tableId, ref.recordId, factory));
}

// -- The options of one placement -----------------------------------------------------------------

LTUsedOptionList Cls_QsDevicePlacement::GetUsedOptions() {
  LTUsedOptionList result;
  // An unstored placement has no related records to query, so the list stays empty.
  if (!IsStored()) return result;
  for (auto& object : RelatedObjects(Cls_QsUsedOption::kTableId, Cls_QsUsedOption::kPlacement)) {
    if (auto* used = dynamic_cast<Cls_QsUsedOption*>(object.get())) {
      // Only objects that pass the cast are released into the result, which then owns them; the
      // others stay with the list RelatedObjects returned.
      object.release();
      result.emplace_back(used);
    }
  }
  return result;
}

LTOptionOfferList Cls_QsDevicePlacement::GetOptionCombinations(CTDbObject* model) {
  LTOptionOfferList result;
  auto* device = dynamic_cast<Cls_Device*>(model);
  // A model that is not a Cls_Device offers nothing.
  if (!device) return result;
  for (auto& object : device->GetOptionOffers()) {
    if (auto* offer = dynamic_cast<Cls_DevOptCombination*>(object.get())) {
      object.release();
      result.emplace_back(offer);
    }
  }
  return result;
}

LTUsedOptionList Cls_QsDevicePlacement::ReconcileOptions(CTDbObject* model, bool addStandard,
                                                         bool addPreferred) {
  LTUsedOptionList used = GetUsedOptions();
  // Without a model or a stored record, the stored options come back untouched.
  if (!model || !IsStored()) return used;
  // What is reconciled follows from the model and the stored choice alone, and is reconciled the
  // same way after the project is read again: it does not make the project unsaved.
  const CTDerivedWrites derived(Factory());
  const LTOptionOfferList offers = GetOptionCombinations(model);
  auto offered = [&](const LTRecordRef& option) {
    return std::any_of(offers.begin(), offers.end(),
                       [&](const auto& offer) { return offer->DeviceOptionRef() == option; });
  };
  // Each used option the model no longer offers has its record deleted and is erased from the
  // list. Erase returns the next iterator, so no entry is skipped.
  for (auto it = used.begin(); it != used.end();) {
    if (offered((*it)->GetOptionRef())) {
      ++it;
      continue;
    }
    (*it)->Delete();
    it = used.erase(it);
  }
  if (!addStandard && !addPreferred) return used;
  for (const auto& offer : offers) {
    // An offer qualifies when it is standard and standard offers are wanted, or when it is
    // preferred and preferred offers are wanted.
    if (!((addStandard && offer->IsStandard()) || (addPreferred && offer->IsPreferred()))) continue;
    const LTRecordRef ref = offer->DeviceOptionRef();
    // The check also sees records created earlier in this loop, so two offers naming one option
    // create one record.
    const bool present = std::any_of(used.begin(), used.end(),
                                     [&](const auto& u) { return u->GetOptionRef() == ref; });
    if (present) continue;
    Cls_DeviceOption* option = CatalogueOption(ref, &Factory());
    if (!option) continue;
    // The new record is inserted and moved into the returned list, so the caller owns it like the
    // stored ones.
    auto created = std::make_unique<Cls_QsUsedOption>(0, &Factory());
    created->SetOption(option);
    created->SetPlacement(this);
    created->Insert();
    used.push_back(std::move(created));
    // The flag is set after any insertion, standard or preferred. Callers pass its negation as
    // addPreferred, so preferred options are added only until the flag has been set once.
    SetPrefOptionsAssigned(true);
    Post();
  }
  return used;
}

void Cls_QsDevicePlacement::SetUsedOptions(const std::vector<Cls_DeviceOption*>& chosen) {
  // Each stored option consumes one matching entry, so counts are kept. For example, if chosen is
  // [A, A, B] and the stored options are [A, C], A keeps its record, C is deleted, and A and B are
  // inserted.
  std::vector<Cls_DeviceOption*> missing = chosen;
  for (const auto& used : GetUsedOptions()) {
    const LTRecordRef ref = used->GetOptionRef();
    auto match = std::find_if(missing.begin(), missing.end(),
                              [&](const Cls_DeviceOption* o) { return o && SameRecord(*o, ref); });
    if (match != missing.end()) {
      missing.erase(match);
    } else {
      used->Delete();
    }
  }
  for (Cls_DeviceOption* option : missing) {
    if (!option) continue;
    // The record lives only for this iteration; after Insert nothing here keeps it.
    Cls_QsUsedOption created(0, &Factory());
    created.SetOption(option);
    created.SetPlacement(this);
    created.Insert();
  }
}

std::vector<LTOrderedOption> OrderedOptions(Cls_QsDevicePlacement& placement) {
  std::vector<LTOrderedOption> ordered;
  CTBaseFactory* factory = &placement.Factory();
  CTDbObject* model = placement.GetModel();
  // Without a model there are no offers, so the first loop keeps every resolvable used option with
  // one piece.
  const LTOptionOfferList offers =
      model ? placement.GetOptionCombinations(model) : LTOptionOfferList();
  const auto offerOf = [&](const LTRecordRef& ref) -> Cls_DevOptCombination* {
    for (const auto& offer : offers) {
      if (offer->DeviceOptionRef() == ref) return offer.get();
    }
    return nullptr;
  };
  const auto pieces = [](Cls_DevOptCombination* offer) {
    // An option with no offer, or whose required count is not above 0, takes 1 piece.
    const int required = offer ? offer->NrRequired() : 0;
    return required > 0 ? required : 1;
  };
  std::vector<LTRecordRef> usedRefs;
  for (const auto& used : placement.GetUsedOptions()) {
    const LTRecordRef ref = used->GetOptionRef();
    Cls_DevOptCombination* offer = offerOf(ref);
    // An option the model no longer offers goes when the options are next reconciled.
    if (model && !offer) continue;
    Cls_DeviceOption* option = CatalogueOption(ref, factory);
    if (!option) continue;
    usedRefs.push_back(ref);
    ordered.push_back({option, pieces(offer)});
  }
  // usedRefs stops a standard offer from repeating a used option or an earlier standard offer,
  // although used options themselves may repeat.
  for (const auto& offer : offers) {
    if (!offer->IsStandard()) continue;
    const LTRecordRef ref = offer->DeviceOptionRef();
    if (std::find(usedRefs.begin(), usedRefs.end(), ref) != usedRefs.end()) continue;
    Cls_DeviceOption* option = CatalogueOption(ref, factory);
    if (!option) continue;
    usedRefs.push_back(ref);
    ordered.push_back({option, pieces(offer.get())});
  }
  return ordered;
}

// -- The options of several placements ------------------------------------------------------------

std::optional<LTOptionChoice> PrepareOptionsOfMany(
    const std::vector<Cls_QsDevicePlacement*>& placements,
    const std::vector<Cls_DeviceOption*>& options, const std::vector<CTDbObject*>& models) {
  // An empty list returns nothing before any message is shown.
  if (placements.empty()) return std::nullopt;
  // Each distinct model once, with the first placement that has it.
  std::vector<std::pair<Cls_QsDevicePlacement*, CTDbObject*>> distinct;
  for (Cls_QsDevicePlacement* placement : placements) {
    const LTRecordRef ref = placement->GetDeviceRef();
    auto model = std::find_if(models.begin(), models.end(),
                              [&](const CTDbObject* m) { return m && SameRecord(*m, ref); });
    // An unset device reference counts the same as a model that is missing from the list: the
    // first such placement is named and the edit stops.
    if (!ref.IsSet() || model == models.end()) {
      std::string fullName;
      placement->GetFullName(fullName);
      TBaseMsg::ShowError(kMsgNoModelForOptions, {fullName});
      return std::nullopt;
    }
    // Models are compared by pointer. The first placement with each model is kept because OfferOf
    // fetches offers through a placement.
    const bool seen = std::any_of(distinct.begin(), distinct.end(),
                                  [&](const auto& entry) { return entry.second == *model; });
    if (!seen) distinct.emplace_back(placement, *model);
  }

  LTOptionChoice choice;
  bool first = true;
  for (const auto& [placement, model] : distinct) {
    LTModelOffer offer = OfferOf(*placement, model, options);
    // The first model seeds both lists and later models only narrow them, in the first model's
    // order. For example, offers [A, B, C] then [C, A] leave [A, C].
    if (first) {
      choice.allowed = std::move(offer.options);
      choice.standard = std::move(offer.standard);
      first = false;
      continue;
    }
    std::erase_if(choice.allowed,
                  [&](const Cls_DeviceOption* o) { return !Contains(offer.options, o); });
    std::erase_if(choice.standard,
                  [&](const Cls_DeviceOption* o) { return !Contains(offer.standard, o); });
  }
  // An empty intersection is an error; the standard list may be empty without one.
  if (choice.allowed.empty()) {
    TBaseMsg::ShowError(kMsgNoCommonOptions);
    return std::nullopt;
  }

  Cls_QsDevicePlacement& head = *placements.front();
  // The head placement is the first placement, so the first distinct model is its own. Reconciling
  // may delete and insert its used-option records before the question below is asked; preferred
  // options are added only while its flag is unset.
  const LTUsedOptionList used =
      head.ReconcileOptions(distinct.front().second, false, !head.GetPrefOptionsAssigned());
  for (const auto& option : used) {
    const LTRecordRef ref = option->GetOptionRef();
    // The chosen list follows the head's used options in order, with repeats, limited to options
    // that are allowed.
    for (Cls_DeviceOption* allowed : choice.allowed) {
      if (SameRecord(*allowed, ref)) {
        choice.chosen.push_back(allowed);
        break;
      }
    }
  }

  // Only the answer No ends the edit; any other answer goes on.
  if (TBaseMsg::Ask(kMsgUseDefaultOptions, kBtnYes | kBtnNo, {head.Name()}) == kAnsNo) {
    return std::nullopt;
  }
  return choice;
}

bool EditOptionsOfMany(const std::vector<Cls_QsDevicePlacement*>& placements,
                       const std::vector<Cls_DeviceOption*>& options,
                       const std::vector<CTDbObject*>& models, const TOptionDialog& dialog) {
  std::optional<LTOptionChoice> choice = PrepareOptionsOfMany(placements, options, models);
  // A missing dialog or a cancelled one leaves the placements' options as prepared.
  if (!choice || !dialog || !dialog(*choice)) return false;
  // Every placement receives the same list, and SetUsedOptions keeps the records that already
  // match.
  for (Cls_QsDevicePlacement* placement : placements) placement->SetUsedOptions(choice->chosen);
  return true;
}

bool EditOptions(Cls_QsDevicePlacement& placement, const TOptionDialog& dialog, bool readOnly) {
  CTDbObject* model = placement.GetModel();
  if (!model || !dialog) return false;
  LTOptionChoice choice;
  // A single placement may hold each option once only.
  choice.unique = true;
  choice.readOnly = readOnly;
  // Here the allowed options come from every offer that resolves in the catalogue, not from a
  // given list, and duplicates are dropped.
  for (const auto& offer : placement.GetOptionCombinations(model)) {
    Cls_DeviceOption* option = CatalogueOption(offer->DeviceOptionRef(), &placement.Factory());
    if (!option) continue;
    if (!Contains(choice.allowed, option)) choice.allowed.push_back(option);
    if (offer->IsStandard() && !Contains(choice.standard, option)) {
      choice.standard.push_back(option);
    }
  }
  const LTUsedOptionList used =
      placement.ReconcileOptions(model, false, !placement.GetPrefOptionsAssigned());
  for (const auto& option : used) {
    const LTRecordRef ref = option->GetOptionRef();
    auto match = std::find_if(choice.allowed.begin(), choice.allowed.end(),
                              [&](const Cls_DeviceOption* o) { return SameRecord(*o, ref); });
    if (match != choice.allowed.end()) choice.chosen.push_back(*match);
  }
  // In read-only mode the dialog is shown but nothing is written, even on confirmation.
  if (!dialog(choice) || readOnly) return false;
  placement.SetUsedOptions(choice.chosen);
  return true;
}
