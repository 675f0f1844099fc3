/*
 * Turns an exception number and its detail into the message text. The constructor adds the
 * "CTDbException: " prefix and keeps the number for Number().
 */
#include "objectstore/DbException.h"

// Only codes 3, 4, 7, 8, 9, 11, 12 and 13 use the detail; the others ignore it. An unknown number
// gets a generic text; for example, Text(42, "") gives "Unknown exception code 42".
std::string CTDbException::Text(int number, const std::string& detail) {
  switch (number) {
    case kRecordNotFound:
      return "Record not found";
    case kNotStored:
      return "Record not stored in database";
    case kAlreadyInserted:
      return "The record is already inserted into the database";
    case kRelatedRequired:
      return "Related record required in table " + detail;
    case kOneToOne:
      return "1-to-1 relation with table " + detail;
    case kStructure:
      return "Error in database structure ";
    case kTypeConversion:
      return "Invalid type conversion";
    case kHasCapability:
      return "Database has the capability '" + detail + "'";
    case kLacksCapability:
      return "Database does not have the capability '" + detail + "'";
    case kAbstractTable:
      return "Cannot make instance of abstract table '" + detail + "'";
    case kNoEngineClasses:
      return "There are no registed CTDbEngine classes";
    case kReadOnly:
      return "Database table '" + detail + "' is read-only";
    case kIdUsed:
      return "ID " + detail + " is already used";
    case kOutsideAction:
      return "Change outside a user action in table '" + detail + "'";
    default:
      return "Unknown exception code " + std::to_string(number);
  }
}

// The number is kept apart from the message, so callers can test Number() instead of parsing the
// text.
CTDbException::CTDbException(int number, const std::string& detail)
    : std::runtime_error("CTDbException: " + Text(number, detail)), number_(number) {}
