/*
 * Holds the English texts of the four built-in message ranges as constant arrays of string
 * literals and hands each one out as a read-only span. Each table is laid out by position: item i
 * is message first + i. The order of the entries is therefore the numbering, and no entry can be
 * dropped or moved without renumbering every later message. Compile-time checks tie each table's
 * length to the range bounds in BuiltinMessages.h. The texts mark the places of a message's
 * arguments with $1, $2 and so on, in any order in the sentence; message 10027, for example, puts
 * $2 before $1.
 */
#include "i18n/EnglishMessages.h"

#include <cstddef>
#include <iterator>
#include <span>

#include "i18n/BuiltinMessages.h"

namespace {

// clang-format off
// Texts of the messages -1 .. -8, in that order (item -n-1 holds message n).
constexpr const char* kEnglishBaseMsgTexts[] = {
    "File $1 not found",  // -1
    "Cannot open file $1",  // -2
    "Cannot create file $1",  // -3
    "Read-only",  // -4
    "The file has been changed. Save the changes?",  // -5
    "$1 is not a valid integer",  // -6
    "$1 is not a valid non-negative number",  // -7
    "$1 is not a valid positive number",  // -8
};

// Texts of the messages 0 .. 6.
constexpr const char* kEnglishGeneralTexts[] = {
    "   ",  // 0
    "Made on $1 with QRN Solvo V$2 - database $3",  // 1
    "QRN Solvo Selection",  // 2
    "The project was made with another version of QRN Solvo",  // 3
    "QRN Solvo has been uninstalled successfully",  // 4
    "Do you really want to uninstall QRN Solvo?",  // 5
    "You need administrator rights to remove QRN Solvo. Only the user's own parts have been removed",  // 6
};

// Texts of the database messages 5000 .. 5026.
constexpr const char* kEnglishDatabaseTexts[] = {
    "Checking the databases. Please wait...",  // 5000
    "Restore definition",  // 5001
    "Error in database '$1', code = $2.",  // 5002
    "Database '$1' is in use",  // 5003
    "Invalid database structure in '$1'.",  // 5004
    "Missing alternative entry point for database '$1'",  // 5005
    "No open access interface for database '$1'",  // 5006
    "'$1' is not an ODBC database",  // 5007
    "Access to database '$1' denied",  // 5008
    "Database '$1' is read-only",  // 5009
    "Unknown error while opening database '$1'.",  // 5010
    "Validation error: '$1'.",  // 5011
    "A value is required for '$1'.",  // 5012
    "The value for '$1' must be unique",  // 5013
    "Incorrect version of database '$1'",  // 5014
    "Invalid login or password",  // 5015
    "Select exactly what you do not want to delete",  // 5016
    "Do you really want to delete '$1'?",  // 5017
    "SQL server: error inserting a record",  // 5018
    "SQL server: record",  // 5019
    "SQL server: error deleting a record",  // 5020
    "SQL server: error executing the select statement",  // 5021
    "Generic ODBC database",  // 5022
    "MS Jet database",  // 5023
    "SQL server database",  // 5024
    "Text file",  // 5025
    "MySQL database",  // 5026
};

// Texts of the application messages 10000 .. 10151.
constexpr const char* kEnglishApplicationTexts[] = {
    "Page $1",  // 10000
    "OU $1: correction table for the defrost function (heating)",  // 10001
    "OU model $1: cooling capacity table (RH = 50%)",  // 10002
    "OU model $1: cooling power input table (RH = 50%)",  // 10003
    "OU model $1: heating capacity table (RH = 50%)",  // 10004
    "OU model $1: heating power input table (RH = 50%)",  // 10005
    "Outdoor air temp.",  // 10006
    "OU model $1: total cooling capacity table (RH = 50%)",  // 10007
    "",  // 10008: not used by the program
    "",  // 10009: not used by the program
    "Uninstall",  // 10010
    "OU $1: cooling capacity correction table",  // 10011
    "OU $1: heating capacity correction table",  // 10012
    "OU $1: cooling capacity correction table",  // 10013
    "OU $1: correction table for the defrost function",  // 10014
    "OU $1: heating capacity correction table",  // 10015
    "This project has an award for conformity to standards of quality and excellence.",  // 10016
    "Select a central controller",  // 10017
    "CI",  // 10018
    "Actual capacities at the given conditions and combination ratio ($1%)",  // 10019
    "Capacities at a combination ratio of 100%",  // 10020
    "System $1: the combination ratio is below $2%. Automatic refrigerant charging is not possible.",  // 10021
    "Rename",  // 10022
    "The use of AEX devices has no influence on the selection of outdoor units or its piping diagram. It only affects the wiring diagram and the centralized controller diagram.",  // 10023
    "AXD devices are considered as indoor units. They have an influence on the selection of outdoor units, the piping diagram, the wiring diagram and the centralized controller diagram.",  // 10024
    "define the controller as a central controller",  // 10025
    "Max. bitmap size $1x$2 pixels",  // 10026
    "The equivalent length $2 from $1 to outdoor unit exceeds $3",  // 10027
    "The actual piping length $2 from $1 to outdoor unit exceeds $3",  // 10028
    "The total refrigerant charge $1 exceeds $2",  // 10029
    "The piping length $2 between $1 and the first branch exceeds $3",  // 10030
    "The piping length $2 between $1 and the last branch exceeds $3",  // 10031
    "The difference between the longest and shortest distance from first branch to indoor unit ($1) exceeds $2",  // 10032
    "Some piping lengths are not filled in. See pipes marked in red on the piping diagram",  // 10033
    "The total actual piping length $1 exceeds $2",  // 10034
    "The decimal separator must differ from the list separator",  // 10035
    "The file to import must contain at least one field to read",  // 10036
    "$2 is a unit without heat recovery. It cannot be connected to $1",  // 10037
    "$1 cannot be connected to $2",  // 10038
    "Some systems contain errors. Central controllers cannot be calculated yet",  // 10039
    "No solution can be calculated for the model with central controller $1",  // 10040
    "The combination ratio of $1 must be greater than $2%",  // 10041
    "$1 must be connected to an outdoor unit",  // 10042
    "At least one indoor unit must be connected to $1",  // 10043
    "Reports can only include fully completed systems",  // 10044
    "Cannot connect more than $1 devices to this header",  // 10045
    "No headers with $2 connections that can be connected to unit $1 were found",  // 10046
    "$1 / $2 is not a valid DBT/WBT combination",  // 10047
    "$1 is cooling only: no heating capacity is available for $2",  // 10048
    "An indoor unit connected to a heat exchanger works in cooling only. Connect it to a BS unit to get heating capacity.",  // 10049
    "Max. combination ratio for indoor unit $1: $2%",  // 10050
    "Indoor units are used outside their operating range in cooling mode",  // 10051
    "Indoor units are used outside their operating range in heating mode",  // 10052
    "Indoor units are used outside the range of the capacity table in cooling mode",  // 10053
    "Indoor units are used outside the range of the capacity table in heating mode",  // 10054
    "You cannot modify the piping layout of this outdoor unit, because you have chosen to enter its piping lengths manually",  // 10055
    "Cannot delete $1. It is connected to $2, for which you have chosen to enter piping lengths manually",  // 10056
    "The manually entered piping lengths contain errors. See piping diagram",  // 10057
    "The max. distance of $1 from the first branch to an indoor unit is exceeded",  // 10058
    "Only $2 indoor units can be connected to $1",  // 10059
    "The max. piping length of $1 is exceeded",  // 10060
    "Only $1 indoor units can be connected to the remote controller of $2",  // 10061
    "Min. combination ratio of $1 with the outdoor unit installed below the indoor units: $2%",  // 10062
    "Can only edit multiple devices of the same kind",  // 10063
    "At least one of the capacities must be filled in",  // 10064
    "No BS units of series $1 with capacity index $2 are available for this indoor unit combination",  // 10065
    "No BS units of series $1 with capacity index $2 are available",  // 10066
    "Cannot connect other devices to the remote controller of $1",  // 10067
    "No indoor units of series / family $1 can be connected to $2",  // 10068
    "No indoor units of series / family $1 provide a sensible cooling capacity of $2",  // 10069
    "No indoor units of series / family $1 provide a total cooling capacity of $2",  // 10070
    "No indoor units of series / family $1 provide a heating capacity of $2",  // 10071
    "No model selected for $1",  // 10072
    "There is no next indoor unit with a remote controller",  // 10073
    "No outdoor units of series $1 and family $2 are available",  // 10074
    "There is no previous indoor unit with a remote controller",  // 10075
    "The device models have no options in common",  // 10076
    "No model for $1, so options cannot be selected",  // 10077
    "No BS units of series $1 compatible with $2 are available",  // 10078
    "The max. capacity index $2 is exceeded in $1. Connect some indoor units to other outdoor units",  // 10079
    "The project must be complete before you can create a report that includes the material list and the indoor and outdoor unit details",  // 10080
    "Remove the remote controller from the selected options first",  // 10081
    "Please remove the remote sensor from the selected options first",  // 10082
    "The project must be complete before the report is exported",  // 10083
    "The maximum equivalent length to the first branch $1 exceeds $2, but size up of intermediate branches is not yet supported for heat recovery systems",  // 10084
    "AEX devices and devices connected via an option board must be added directly to the outdoor unit",  // 10085
    "A AXD device must be connected to the remote controller of an indoor unit",  // 10086
    "Select a central controller for $1",  // 10087
    "Enter a name",  // 10088
    "Do you really want to delete '$1'? It is already connected to an outdoor unit",  // 10089
    "Do you really want to delete the selected indoor units? Some are already connected to outdoor units",  // 10090
    "When you choose to enter piping lengths manually, you can no longer modify the piping layout. Continue?",  // 10091
    "The default options of $1 will be used. Some options may be lost. Continue?",  // 10092
    "Do you really want to return the piping diagram to its original layout?",  // 10093
    "All the piping lengths you entered may be lost. Continue?",  // 10094
    "Main",  // 10095
    "Capacity index",  // 10096
    "Limited",  // 10097
    "Cooling only",  // 10098
    " (first value '$1')",  // 10099
    "Heating only",  // 10100
    "Heat pump",  // 10101
    "Heat recovery",  // 10102
    "Intelligent",  // 10103
    "different values",  // 10104
    " ph",  // 10105: follows the number of phases ("400V 3N ph")
    "Unchecked",  // 10106
    "BS unit",  // 10107
    "Other device",  // 10108
    "Header",  // 10109
    "Indoor unit",  // 10110
    "Connection",  // 10111
    "Outdoor unit",  // 10112
    "Project",  // 10113
    "AEX",  // 10114
    "The printer does not match the current settings",  // 10115
    "Printers are not supported in Windows",  // 10116
    "Standard options cannot be removed",  // 10117
    "Mind the comfort level in heating mode when selecting more than $1%",  // 10118
    "Cannot start the spreadsheet application",  // 10119
    "Cannot start the word processor",  // 10120
    "The report has been created, but the project has not been saved. Remember to save it before closing the program",  // 10121
    "The project was not imported: file $1 contains errors.\n\n$2",  // 10122
    "The project was exported to file $1, but the JSON format does not carry the following:\n\n$2",  // 10123
    "Project $1 was damaged. The following was repaired when it was opened; check the results and save the project:\n\n$2",  // 10124
    "$1 was connected to an element that is not in the project and has been disconnected",  // 10125
    "$1 was connected to itself or in a loop and has been disconnected",  // 10126
    "$1 was connected to element $2, to which it cannot be connected, and has been disconnected",  // 10127
    "$1 was connected too many levels deep and has been disconnected",  // 10128
    "The piping of system $1 did not match the connections and has been laid out again; the piping lengths entered for this system have been reset",  // 10129
    "System $1: piping records that are not part of its piping have been removed ($2)",  // 10130
    "System $1: piping records assigned to another system have been returned ($2)",  // 10131
    "Piping records that belong to no system have been removed ($1)",  // 10132
    "$1: an invalid value (field \"$2\") has been replaced with $3",  // 10133
    "System $1: the invalid length of the piping section to element \"$2\" has been reset; no length is entered",  // 10134
    "$1: the model stored in the project was not found in the catalogue; the model selection has been reset",  // 10135
    "System $1: the first piping record (the outdoor unit) referred to a parent; the reference has been removed",  // 10136
    "Cannot open file $1: $2",  // 10137
    "File $1 is not a QRN Solvo project or is damaged.$2",  // 10138
    "Not removed: $1",  // 10139
    "package $1 (remove it with: sudo apt remove $2)",  // 10140
    "file not found",  // 10141
    "Room \"$1\": the refrigerant concentration after a leak exceeds the limit, kg/m3: $2",  // 10142
    "Room \"$1\": the floor area is below the least the refrigerant charge needs, m2: $2",  // 10143
    "Room \"$1\": no volume (nor area and height) or an impossible value; the refrigerant concentration is not checked",  // 10144
    "Room \"$1\": refrigerant $2 needs the room's floor area; the refrigerant concentration is not checked",  // 10145
    "Room \"$1\": the catalogue has no refrigerant concentration limits under \"$2\"; not checked",  // 10146
    "The project already has a room \"$1\"",  // 10147
    "Delete the selected rooms ($1)? The units standing in them will be in no room",  // 10148
    "The program did not close normally last time. Recover the unsaved project \"$1\" from its copy of $2?",  // 10149
    "\"$1\" ($2) cannot be greater than \"$3\" ($4)",  // 10150
    "Room \"$1\": the circuit's charge is above the largest an occupied room may take, kg: $2",  // 10151
};
// clang-format on

static_assert(std::size(kEnglishBaseMsgTexts) ==
              static_cast<std::size_t>(kBaseMsgLast - kBaseMsgFirst + 1));
// The general table must have exactly kGeneralMsgLast - kGeneralMsgFirst + 1 = 6 - 0 + 1 = 7
// entries, messages 0 to 6, so message 4 is item 4. Adding a text without raising kGeneralMsgLast,
// or raising the bound without adding a text, stops the build here. Without the check, a lookup
// could read past the end or the last number could be left without a text. The cast to std::size_t
// matches the type std::size returns, so both sides of the comparison are unsigned.
static_assert(std::size(kEnglishGeneralTexts) ==
              static_cast<std::size_t>(kGeneralMsgLast - kGeneralMsgFirst + 1));
// 5026 - 5000 + 1 = 27 entries, so message 5017 is item 17 ("Do you really want to delete '$1'?").
// Items 5022 to 5026 name kinds of database rather than errors. They still sit in the same range
// and are counted by the same check, so appending a new text after 5026 needs kDatabaseMsgLast
// raised with it, or the build fails here.
static_assert(std::size(kEnglishDatabaseTexts) ==
              static_cast<std::size_t>(kDatabaseMsgLast - kDatabaseMsgFirst + 1));
// 10151 - 10000 + 1 = 152 entries. Because positions are numbers, the two empty items for 10008
// and 10009 must stay. Removing them would move "Uninstall" from item 10 to item 8, so message
// 10010 and every message after it would get the text of the number two higher. The count would
// also drop to 150 and fail this check. For example, message 10142 is item 142 only while every
// earlier item is in place.
static_assert(std::size(kEnglishApplicationTexts) ==
              static_cast<std::size_t>(kApplicationMsgLast - kApplicationMsgFirst + 1));

}  // namespace

// Returns a view of the whole base table, eight items, without copying. The array and its string
// literals live for the whole run, so neither the span nor the pointers in it can dangle. These
// items run the other way from the numbers: message n is item -n-1. Message -1 ("File $1 not
// found") is item 0 and message -8 is item 7, unlike the other three tables, where item i is the
// range's first number plus i.
std::span<const char* const> EnglishBaseMsgTexts() {
  return kEnglishBaseMsgTexts;
}

// A view of messages 0 to 6, where message n is item n. The element type const char* const means
// neither the pointers nor the texts can be changed through the span. Message 0 is three spaces,
// not an empty text, and message 1 takes three arguments, $1 to $3.
std::span<const char* const> EnglishGeneralTexts() {
  return kEnglishGeneralTexts;
}

// A view of messages 5000 to 5026, where message n is item n - kDatabaseMsgFirst; message 5002
// ("Error in database '$1', code = $2.") is item 2. A caller that indexes the span must subtract
// the first number and keep the result below size(), which the check above fixes at 27.
std::span<const char* const> EnglishDatabaseTexts() {
  return kEnglishDatabaseTexts;
}

// A view of messages 10000 to 10151, 152 items, where message n is item n - kApplicationMsgFirst;
// 10150 is item 150. Messages 10122 to 10124 put "\n\n" before their last argument, and 10133 to
// 10146 quote their arguments with escaped double quotes. Message 10105 begins with a space
// because it follows the number of phases, as its note ("400V 3N ph") shows.
std::span<const char* const> EnglishApplicationTexts() {
  return kEnglishApplicationTexts;
}
