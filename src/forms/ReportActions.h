#pragma once

class CTQRNSolvoMainImpl;
struct LTReportsTab;

// The reports tab's three outputs, with their questions and messages: the rich-text report, the
// CSV export of its tables and the DXF drawings of its diagrams. Files and folders are asked for
// through the front end; the report options are stored into the preferences afterwards.

// The report: an empty project name stops with error 5012; a project that is not complete stops
// with 10080 when a table section is asked for; then the file is asked for (nothing happens on
// cancel), written (error -3 when it cannot be, the previous file left as it was), 10121 when the
// project has unsaved changes, and opened when asked for (10120 when that fails).
void WriteReport(CTQRNSolvoMainImpl& core, LTReportsTab& tab);

// The CSV export: a project that is not complete stops with 10083; then the file is asked for,
// written (-3 when it cannot be), 10121 for unsaved changes, and opened when asked for (10119
// when that fails).
void ExportReport(CTQRNSolvoMainImpl& core, LTReportsTab& tab);

// The DXF export: a folder is asked for (nothing happens on cancel), then every diagram the tab's
// piping and wiring choices name is written there.
void ExportReportDiagrams(CTQRNSolvoMainImpl& core, LTReportsTab& tab);

// After an output of the project was written: warning 10121 when the project has changes that
// are not saved (the output shows what the file on disk does not hold yet).
void WarnIfNotSaved(const CTQRNSolvoMainImpl& core);
