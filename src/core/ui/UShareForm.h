#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QString>

class QBoxLayout;
class QPushButton;
class QStackedWidget;
class TMSConnection;
class TFShareForm;

// Modal results of the shared input dialog: 1 accepted, 2 the page's cancel (or return) button, 3 Esc.
inline constexpr int MrShareAccept = 1;
inline constexpr int MrShareCancel = 2;
inline constexpr int MrShareEscape = 3;

// The invoice kind of the form that opens the invoice search page: sale, purchase, purchase return, sales
// return.
enum ParentFormKind { FFo, FKh, FBKh, FBFo };

// A Solar date box: masked "yyyy/mm/dd" (six optional digits, two required, blanks shown as 0). Entering
// it selects month and day so that typing replaces them and keeps the year.
class ShareDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ShareDateEdit(QWidget* parent = nullptr);
    // The text as shown: the blank character is a digit, so text() would drop typed zeros.
    QString dateText() const { return displayText(); }
    void selectMonthAndDay();
    // Starts as "14  /  /  ": the century typed and the rest blank, shown as spaces (zeros would read
    // "1400/00/00", a date's look); entering then selects `length` characters from `from`.
    void startAtCentury(int from, int length);

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    int m_selectFrom = 5, m_selectLength = 8;
};

// One page of TFShareForm. A page is created by the form when the caller selects it; its constructor
// builds its controls, its FormShow() runs when the form is shown, its acceptClick() checks the input
// and closes the form with 1 or keeps it open with a message and the focus on the field in question.
//
// A page declares `static constexpr int PageIndex`, its place in the page order; the form keys (Ctrl+S,
// the close check) depend on that order, so a new page group only adds classes and never changes the
// form.
class ShareFormPage : public QWidget
{
    Q_OBJECT
public:
    ShareFormPage(TFShareForm& form, int pageIndex);

    int pageIndex() const { return m_pageIndex; }
    TFShareForm& form() const { return m_form; }

    // Initialisation when the form is shown.
    virtual void FormShow() {}
    // Checks the input and closes the form with 1, or refuses.
    virtual void acceptClick() = 0;
    // Closes the form with 2.
    void cancelClick();
    // The key text whose loss the Esc close asks about; empty: Esc closes without a question.
    virtual QString closeCheckText() const { return {}; }
    // Form keys of the page's own (print, list keys); true when the key was used.
    virtual bool pageKey(int key, Qt::KeyboardModifiers modifiers);

    QPushButton* acceptButton() const { return m_accept; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    // Adds the accept and cancel buttons in a row at the end of the layout.
    void addButtons(QBoxLayout* layout, const QString& acceptCaption = QStringLiteral("تاييد"),
                    const QString& cancelCaption = QStringLiteral("انصراف"));
    // Enter moves through these boxes in order, skipping disabled ones; Enter in the last one (or when
    // only disabled ones follow) presses accept when pressAcceptAtEnd, else moves to the accept button.
    void setEnterChain(QList<QWidget*> chain, bool pressAcceptAtEnd = true);
    // The page's answer to Enter in a box of its chain; pages with other moves override.
    virtual void enterPressed(QWidget* from);
    void focusNextInChain(QWidget* from);
    // Shows the message and puts the focus on the field; the form stays open.
    void refuse(const QString& message, QWidget* focus);
    void acceptForm();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFShareForm& m_form;
    int m_pageIndex;
    QPushButton* m_accept = nullptr;
    QPushButton* m_cancel = nullptr;
    QList<QWidget*> m_enterChain;
    bool m_pressAcceptAtEnd = true;
};

// The shared input dialog: one modal form with a page per small input.
//
// The caller creates it, selects a page (selectPage<Tb_Unit>()), may fill the page's controls, shows it
// with showModal() and, on result 1, reads the page's controls. The form touches no data apart from the
// lookups of a few pages, which read through the year connection given at creation.
class TFShareForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFShareForm(TMSConnection* yearConnection = nullptr, QWidget* owner = nullptr);
    ~TFShareForm() override;

    // Which voucher series the voucher pages work on: 1 HeadS, 2 HeadS2.
    int SanadKind = 1;
    // The invoice kind the invoice search page lists.
    ParentFormKind PFKind = FFo;

    // Creates the page on first selection and makes it the active one.
    template <class Page> Page& selectPage()
    {
        auto* page = static_cast<Page*>(findPage(Page::PageIndex));
        if (!page) {
            page = new Page(*this);
            addPage(page);
        }
        setActivePage(page);
        return *page;
    }
    template <class Page> Page* page() const { return static_cast<Page*>(findPage(Page::PageIndex)); }
    ShareFormPage* findPage(int pageIndex) const;
    ShareFormPage* activePage() const { return m_active; }

    TMSConnection* yearConnection() const { return m_yearConnection; }

    // Runs the active page's initialisation, then shows the form through the modal runner.
    int showModal();
    // The active page's initialisation when the form is shown.
    void FormShow();
    // The form's key preview; true when the key was used and goes no further.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The close check of an Esc close; true when the form may close.
    bool FormCloseQuery() const;

    // Pages whose accept button Ctrl+S presses, by their place in the page order.
    static bool ctrlSPressesAccept(int pageIndex);

    QStackedWidget* cxPageControl1 = nullptr;

    void done(int result) override;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addPage(ShareFormPage* page);
    void setActivePage(ShareFormPage* page);

    TMSConnection* m_yearConnection;
    QList<ShareFormPage*> m_pages;
    ShareFormPage* m_active = nullptr;
};

// The form of the current input, held by its caller between creation and freeing.
inline TFShareForm* FShareForm = nullptr;
