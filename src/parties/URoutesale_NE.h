#pragma once

// The distribution network dialog. Its pages lie in one stack whose tabs are hidden: the opener picks a
// page, presets its boxes, shows the dialog and reads the boxes back after OK; the dialog itself writes
// nothing. Each page brings its own OK check, which Ctrl+S runs for the active page. This round builds the
// region page; the other pages take their indices in the same stack.

#include <QDialog>
#include <QHash>
#include <QList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace parties
{

class TFRoutesale_NE : public QDialog
{
    Q_OBJECT
public:
    // The pages in their stack order.
    enum Page {
        TB_Visitor = 0,
        TB_Region = 1,
        TB_Agent = 2,
        TB_Task = 3,
        TB_TaskSh = 4,
        Tb_AddOCAgreeConditon = 5,
        Tb_Agreement = 6,
    };

    explicit TFRoutesale_NE(QWidget* parent = nullptr);

    // Shows one page; false when that page is not built.
    bool setPage(Page page);
    Page page() const { return m_page; }
    // The OK of the active page: its check, then close with 1. Ctrl+S runs it on the pages that have one.
    void confirmActivePage();
    // Esc and every cancel button close with 2.
    void reject() override { done(2); }

    // ---- Region page ----
    // The lookups of the page read (visitors, managers, regions).
    void openRegionLookups();
    // A parent chosen: what it fixes (manager, visitor, an interval above 0) is taken and locked; what an
    // earlier parent had fixed is first released.
    void parentRegionChanged();
    bool CHK_Region();
    // The boxes as the opener reads them: empty ones as 0 / empty text.
    qint64 parentRegionId() const;
    QString managerCode() const;
    QString visitorCode() const;
    bool intervalEntered() const;
    int interval() const;
    bool setParentRegionId(qint64 id);
    bool setManagerCode(const QString& code);
    bool setVisitorCode(const QString& code);

    QStackedWidget* cxPageControl1 = nullptr;
    QWidget* TB_RegionPage = nullptr;
    QLineEdit* Cx_RName = nullptr;
    QComboBox *L_ParentRegion = nullptr, *L_Manage = nullptr, *L_Visitor = nullptr;
    QLineEdit* CX_Sch = nullptr;
    QLineEdit* E_RDsec = nullptr;
    QPushButton *BtnRegionOk = nullptr, *BtnRegionCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRegionPage();
    void regionEnter(QWidget* from);
    // The boxes the chosen parent region filled and locked.
    QList<QWidget*> m_inherited;
    QHash<int, std::function<bool()>> m_checks; // by page
    Page m_page = TB_Region;
};

// Registers "TFRoutesale_NE".
void registerRoutesaleDialog();

} // namespace parties
