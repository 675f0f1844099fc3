#pragma once

#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace uitest {

// What a user would see as a fault in the laid-out window: a control whose text is cut (a
// button, check box, combo box or one-line label narrower than its text needs, a wrapped label
// lower than its lines), or two controls of one layout that overlap. Hidden controls and those
// of hidden pages are skipped. Each fault is named by the controls' object names and texts.
std::vector<std::string> LayoutFaults(const QWidget& root);

// The faults as one text, for a test's failure message.
std::string FaultText(const std::vector<std::string>& faults);

}  // namespace uitest
