#pragma once

// The period trial balances: for the accounts one level below a chosen account, the sums before a range,
// inside it and the closing sides. One form serves the three members (group - general, general -
// subsidiary, subsidiary - detail); what differs between them is the member's table of values. Each form
// keeps its own voucher selection.

#include "AccountLevelTrial.h"

namespace gridkit
{
class GridFooter;
}

namespace finreports
{

// The members, by the level of the accounts they list.
enum class PeriodMember { GroupGeneral = 2, GeneralSubsidiary = 3, SubsidiaryDetail = 4 };

// What differs between the members.
struct PeriodMemberValues {
    QString className; // "TFRepTarazDovree_GK"
    QString formName;  // "FRepTarazDovree_GK"
    QString caption;   // set when shown
    QString emptyListMessage;
    int emptyListLevel;  // the list shown again after that message
    QString plusSection; // header sections
    QString enterSection;
    QString activity;
    bool disablesDatesAndGrid; // while the picker or the date panel is open
    bool firstCancelOpensDates;
};
const PeriodMemberValues& periodMemberValues(PeriodMember member);

// "در آن واحد شما نميتوانيد 2 نوع گزارش تراز دوره اي را بطور همزمان مشاهده نماييد" and its second line.
QString PeriodFormOpenText();

class TFRepTarazDovree : public AccountLevelTrial
{
    Q_OBJECT
public:
    TFRepTarazDovree(TMSConnection* connection, const QString& userCode, PeriodMember member, QWidget* owner);
    ~TFRepTarazDovree() override;

    PeriodMember member() const { return m_member; }

    // The show handler's work (caption, layout, dates, the first picker), once.
    void FormShow() override;
    // Chooses the opener's account through the picker and computes over the date labels.
    void InitForm();
    // F5: opens the picker when this level's code label is empty; the label tests; the computation.
    bool Compute() override;
    // The date panel's accept: the boxes tested and copied, the voucher list loaded, the computation, the
    // name search.
    bool SearchOptionOk();
    void openDatePanel();
    void closeDatePanel();
    void removeNameFilter() override;
    void pickerCancelled() override;
    void Print() override;

    // The values the computation sends, as the labels and choices stand.
    engine::Params computeParams() const;

    QWidget* DateBar = nullptr;
    QLabel* LB_AzDate = nullptr;
    QLabel* LB_TaDate = nullptr;
    gridkit::GridFooter* Footer = nullptr;
    QLineEdit* AzEdit = nullptr;
    QLineEdit* TaEdit = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnPanelBack = nullptr;
    QPushButton* SB_Del = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void lastLevelChosen() override;
    void setPickerOpen(bool open) override;
    void closeSearchPanel() override;
    void openMemberBelow(const QString& code) override;
    std::pair<QString, QString> ledgerRange() const override;

private:
    bool runComputation();
    void applyNameFilter();
    void setDatePanelOpen(bool open);

    PeriodMember m_member;
    bool m_firstShow = false;
};

// Opens a period form from another form: the one-open-form rule (the open one comes forward with the
// message and keeps its account), else a new form on `from`'s MDI area with the codes and the range
// labels, shown, then InitForm.
void OpenPeriodForm(QWidget* from, PeriodMember member, int sanadKind, const QString& gCode,
                    const QString& kCode, const QString& mCode, const QString& fromLabel,
                    const QString& toLabel);

// The period form of that member open anywhere in the program, or null.
TFRepTarazDovree* FindPeriodForm(PeriodMember member);

// Enter on a row of a trial balance of `level` (1..3): the period form one level down for the row's code,
// its parents by `Parent_len`, under the level's right; nothing at the detail level.
void EnterPeriodFormAt(QWidget* from, engine::Connection& db, int level, const QString& code, int sanadKind,
                       const QString& fromLabel, const QString& toLabel);

} // namespace finreports
