#pragma once

// The getting-started guide ("ورود اطلاعات"): a welcome page and thirteen steps, each with its text, help
// topic, training video and the command that opens the step's form (parties, warehouses, goods groups,
// goods, barcode labels, banks, cash boxes, incomes, expenses, purchase and sale invoices, money received
// and paid). An MDI child of the main form, one instance, freed when closed. The forms it opens belong to
// other folders and are reached through the form registry and the main form's MDI host.

#include "core/access/UAccess.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QPushButton;
class QStackedWidget;

namespace company
{

// How a step's form is opened.
enum class GuideOpening : quint8 {
    Mdi,     // an MDI child under the one-open-form rule
    Modal,   // shown modally unless an MDI child of the name is open
    Invoice, // the invoice form's opening: right, invoice accounts, one invoice form of any kind
    Money,   // the money form's opening: money accounts first, then the right, one money form
};

struct GuideStep {
    const char* listCaption; // the step list's button (trimmed)
    const char* page;        // the page's name
    const char* action;      // the action button
    const char* formClass;   // the form opened
    GuideOpening opening;
    std::function<bool()> allowed; // the step's right
    const char* helpTopic;
    const char* video; // empty: the video button is disabled
    int kind = 0;      // the invoice (Type_Factors) or money (Type_ResidVajh) kind set before opening
    const char* text = "";
};

// The thirteen steps in the order of the step list.
const std::vector<GuideStep>& GuideSteps();

class TFDataPrimary : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FDataPrimary";

    explicit TFDataPrimary(QWidget* parent = nullptr);
    ~TFDataPrimary() override;

    // Shows the step's page (0 the welcome page, 1 to 13 the steps).
    void ShowPage(int index);
    int currentPage() const;
    // The action button of a step (1 to 13).
    void RunStep(int step);
    void HelpClick(int step);
    void VideoClick(int step);
    // Writes ShowTutorail as the welcome page's box says (see the closing rules).
    void WriteShowTutorial();

    QCheckBox* ChkNoAutoOpen = nullptr; // "بصورت اتوماتيک اين پنجره باز نگردد"
    QStackedWidget* Pages = nullptr;
    std::vector<QPushButton*> StepButtons;   // the step list
    std::vector<QPushButton*> ActionButtons; // one per step
    std::vector<QPushButton*> VideoButtons;
    std::vector<QPushButton*> HelpButtons;

    static QString TwoMoneyFormsText();
    static QString MissingVideoText(const QString& path);
    static QString RegistryErrorText();
    // The help file and the video folder of the program's working folder.
    static QString HelpFilePath();
    static QString VideoPath(const char* file);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildWelcome();
    QWidget* buildStep(int step, const GuideStep& s);
};

inline TFDataPrimary* FDataPrimary = nullptr;

} // namespace company
