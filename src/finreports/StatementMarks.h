#pragma once

// The marks page the account book (TFRepDaftarHesab) and the party statement's tabs (PartyStatementTabs)
// share: which lines are shown (all, unmarked, marked), the colouring of the unmarked ones, marking every
// line one way, the refresh and the save, and the save's call. The members keep what differs as their
// own: the order of the colouring box, what a display kind means to their rows and which lines they mark.

#include "server/finreports/AccountBookMarks.h"

#include <QVector>

#include <functional>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QRadioButton;
class QWidget;
class TMSConnection;

namespace finreports
{

struct StatementMarksPage {
    QWidget* PConfilit = nullptr;
    QGroupBox* RadioGroup3 = nullptr; // " نوع نمايش "
    QRadioButton* DisplayKind[3] = {};
    QCheckBox* CheckBox1 = nullptr; // colour the unmarked lines
    QGroupBox* RadioGroup2 = nullptr;
    QRadioButton* BulkMark[2] = {};
    QPushButton* Button3 = nullptr; // "بروز رساني نمايش"
    QPushButton* Button2 = nullptr; // "ذخيره رفع مغايرت جاري"
};

// What the page's items do; a radio item's choice runs only when it becomes the checked one.
struct StatementMarksActions {
    std::function<void(bool)> colour;
    std::function<void(int)> displayKind;
    std::function<void(int)> bulkMark;
    std::function<void()> refresh;
    std::function<void()> save;
};

// The page's panel (disabled by the member until marking starts) with the colouring box above the display
// kinds when `colourFirst`, else below them.
StatementMarksPage buildStatementMarksPage(QWidget* parent, bool colourFirst,
                                           const StatementMarksActions& actions);

// The item shown as chosen without its signal (the member already acted on it).
void checkWithoutSignal(QRadioButton* item);

// usp_SaveRecVerify with `marks`; a refusal (a line gone) or an error is said. True when saved.
bool saveStatementMarks(const QString& form, const QVector<server::finreports::VerifyMark>& marks,
                        TMSConnection* connection);

} // namespace finreports
