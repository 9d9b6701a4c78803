/*
 * Shows the dialog that imports a workbook page into the database, and offers other forms a reader
 * for one workbook column. OkClick turns the chosen page and file into an ImportRun, reads the
 * workbook and hands it to importSheet, which calls back after each row. That callback moves the
 * progress bar, lets the dialog handle events and passes on a cancel request, so reject and
 * OkClick can both be entered while an import is still on the stack; m_running guards them. The
 * opener sets the page and voucher number before OkClick runs.
 */
#include "UImportExcel.h"

#include "WorkbookImport.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/WorkbookColumn.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

const QString kWorkbookFilter = u"Excel files (*.xlsx *.xls);;All files (*)"_s;

// One page of the dialog. The name must be one that importPageOfName knows, and the column text
// must agree with the cell numbers read by that page's row method, since columns are found by
// position alone.
struct PageText {
    const char16_t* name;
    const char16_t* columns;
};

// The expected columns of each page, in their fixed order.
const PageText kPages[] = {
    {u"Tb_Kala",
     u"ستونها به ترتیب: ۱ نام کالا، ۲ بارکد، ۳ کد کاربر، ۴ قیمت خرید، ۵ قیمت فروش، ۶ قیمت خرده فروشی، "
     u"۷ کد بخش (اختیاری)"},
    {u"Tb_Guy",
     u"ستونها به ترتیب: ۱ نام، ۲ تلفن، ۳ موبایل، ۴ فکس، ۵ آدرس، ۶ کد ملی، ۷ کد اقتصادی، ۸ کد پستی، "
     u"۹ نوع شخص"},
    {u"Tb_Discount", u"ستونها به ترتیب: ۱ کد کالا، ۲ نام کالا، ۳ نوع تخفیف (۰ مبلغ، ۱ درصد)، ۴ تخفیف"},
    {u"Tb_Bank", u"ستونها به ترتیب: ۱ کد حسابداری بانک، ۲ کد طرف حساب، ۳ تاریخ (yyyy/mm/dd)، "
                 u"۴ مبلغ با علامت + یا -، ۵ شرح"},
    {u"Tb_Sanad", u"ستونها به ترتیب: ۱ کد حساب بدهکار، ۲ کد حساب بستانکار (فقط یکی از دو)، ۳ مبلغ، ۴ شرح، "
                  u"۵ توضیح حسابدار"},
    {u"Tb_CntPrice", u"ستونها به ترتیب: ۱ کد کالا، ۲ قیمت فروش عمده، ۳ قیمت فروش تکی، ۴ قیمت مصرف کننده"},
};

} // namespace

TFImportExcel::TFImportExcel(QWidget* owner) : QDialog(owner)
{
    setObjectName(u"TFImportExcel"_s);
    setWindowTitle(u"ورود اطلاعات از فايل اکسل"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);

    m_pages = new QStackedWidget(this);
    // The page name becomes the widget's object name, which is how setPage finds the widget again.
    for (const PageText& p : kPages) {
        auto* page = new QWidget(m_pages);
        page->setObjectName(QString::fromUtf16(p.name));
        auto* pageLayout = new QVBoxLayout(page);
        auto* columns = new QLabel(QString::fromUtf16(p.columns), page);
        columns->setWordWrap(true);
        pageLayout->addWidget(columns);
        auto* note =
            new QLabel(u"ترتیب ستونها ثابت است و فایل به سطر عنوان نیاز ندارد؛ ردیف اول داده است."_s, page);
        note->setWordWrap(true);
        pageLayout->addWidget(note);
        pageLayout->addStretch();
        m_pages->addWidget(page);
    }
    layout->addWidget(m_pages);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(u"فایل اکسل :"_s, this));
    EdFile = new QLineEdit(this);
    EdFile->setObjectName(u"EdFile"_s);
    EdFile->setLayoutDirection(Qt::LeftToRight);
    fileRow->addWidget(EdFile, 1);
    BtnFile = new QPushButton(u"..."_s, this);
    BtnFile->setObjectName(u"BtnFile"_s);
    fileRow->addWidget(BtnFile);
    layout->addLayout(fileRow);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(u"ProgressBar1"_s);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(new QLabel(u"ردیف در حال ثبت :"_s, this));
    EdStatus = new QLineEdit(this);
    EdStatus->setObjectName(u"EdStatus"_s);
    EdStatus->setReadOnly(true);
    statusRow->addWidget(EdStatus, 1);
    layout->addLayout(statusRow);

    auto* buttons = new QHBoxLayout;
    BtnOk = new QPushButton(u"تاييد   Ctrl+S"_s, this);
    BtnOk->setObjectName(u"BtnOk"_s);
    BtnCancel = new QPushButton(u"انصراف  Esc"_s, this);
    BtnCancel->setObjectName(u"BtnCancel"_s);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Push buttons in a QDialog are auto-default, so without this Enter in the file box would
    // press one of them.
    for (QPushButton* b : {BtnFile, BtnOk, BtnCancel})
        b->setAutoDefault(false);

    connect(BtnFile, &QPushButton::clicked, this, &TFImportExcel::chooseFile);
    connect(BtnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &TFImportExcel::reject);
    addFormShortcut(this, QKeySequence(Qt::CTRL | Qt::Key_S), [this] { OkClick(); });
    resize(560, 240);
    setPage(u"Tb_Kala"_s);
}

// A name that matches no page is stored but leaves the shown page as it was; OkClick then returns
// false before it reads the workbook.
void TFImportExcel::setPage(const QString& page)
{
    m_page = page;
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->objectName() == page)
            m_pages->setCurrentIndex(i);
}

void TFImportExcel::chooseFile()
{
    // The picker opens in the folder of the path already in the box.
    QFileDialog dialog(this, QString(), QFileInfo(EdFile->text()).absolutePath(), kWorkbookFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (ModalRunner::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        EdFile->setText(dialog.selectedFiles().constFirst());
}

void TFImportExcel::reject()
{
    // Esc or the cancel button while rows are read asks the running import to stop; it rolls back.
    if (m_running) {
        // The dialog must stay open here, because importSheet is still running and its callback
        // uses this object. The flag is answered after the current row.
        m_cancelAsked = true;
        return;
    }
    QDialog::reject();
}

bool TFImportExcel::OkClick()
{
    // The button is disabled during a run, but Ctrl+S calls this directly and can arrive through
    // processEvents, so a second import is turned away here.
    if (m_running)
        return false;
    const QString path = EdFile->text().trimmed();
    if (path.isEmpty()) {
        ShowInfoAndFocus(u"فايل اکسل مورد نظر را انتخاب نمائيد."_s, EdFile);
        return false;
    }
    if (!QFileInfo::exists(path)) {
        ShowInfoAndFocus(u"فايل مورد نظر وجود ندارد"_s, EdFile);
        return false;
    }
    const std::optional<ImportPage> page = importPageOfName(m_page);
    if (!page)
        return false;
    ErrorCount = 0;
    ProgressBar1->setValue(0);
    const WorkbookRead read = readWorkbook(path);
    if (!read.ok()) {
        ShowInfoMessage(read.error);
        return false;
    }
    ImportRun run;
    run.page = *page;
    run.voucherNumber = H_A_Num;
    run.form = objectName();
    run.userId = CurrentUserCode.toInt();
    // A dynamic property: when the opener has not set it, the QVariant is invalid and toBool gives
    // false.
    run.discountTableKept = property("DiscountWorkTable").toBool();
    // Runs on this thread from inside importSheet, after each row, and its result decides whether
    // the import goes on. Voucher articles leave the status box untouched. Socket notifiers are
    // held back so that no network event is handled in the middle of the import.
    run.progress = [this](int, const QString& firstCell, double percent) {
        ProgressBar1->setValue(int(percent));
        if (m_page != u"Tb_Sanad"_s)
            EdStatus->setText(firstCell);
        // The dialog repaints and takes the cancel while the rows are read.
        QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        return !m_cancelAsked;
    };
    m_running = true;
    m_cancelAsked = false;
    BtnOk->setEnabled(false);
    const ImportOutcome outcome = importSheet(ActiveYearConnection(), *read.sheet, run);
    m_running = false;
    BtnOk->setEnabled(true);
    // The dialog stays open after a failure so that the user can correct the file and try again.
    // The goods heading is added just for a stop while rows are handled; a cancel or a missing
    // warehouse, section or unit shows its text alone.
    if (!outcome.committed) {
        ProgressBar1->setValue(0);
        ShowInfoMessage(*page == ImportPage::Goods && outcome.stopped
                            ? u"خطا در ورود داده از فایل Excel\r\n"_s + outcome.stopText
                            : outcome.stopText);
        return false;
    }
    ErrorCount = outcome.errorCount;
    if (!outcome.refusals.isEmpty())
        ShowInfoMessage(u"%1 ردیف ثبت نشد:\n"_s.arg(outcome.refusals.size()) +
                        importRefusalsText(outcome.refusals));
    // Refused rows do not prevent acceptance: the other rows are committed by now, and the list
    // above tells what was left out.
    done(QDialog::Accepted);
    return true;
}

void registerWorkbookImport()
{
    RegisterFormClass(u"TFImportExcel"_s, [](QWidget* owner) { return new TFImportExcel(owner); });
    // The answer's read flag stays false when the user cancels or the workbook cannot be read,
    // which lets the caller tell that from a column that is merely blank.
    WorkbookColumnHook.publish([](QWidget* owner, int column) {
        WorkbookColumnAnswer answer;
        QFileDialog dialog(owner, QString(), QString(), kWorkbookFilter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (ModalRunner::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return answer;
        const WorkbookRead read = readWorkbook(dialog.selectedFiles().constFirst());
        if (!read.ok()) {
            ShowInfoMessage(read.error);
            return answer;
        }
        answer.read = true;
        // Sheet rows count from 1 and blank cells are kept as empty strings, so answer.rows[i]
        // belongs to sheet row i + 1.
        for (int row = 1; row <= read.sheet->rowCount(); ++row)
            answer.rows << read.sheet->cell(row, column).trimmed();
        return answer;
    });
}
