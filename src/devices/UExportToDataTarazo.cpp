/*
 * Lets the user hand item names over to the scale software's database, in an order the buttons
 * enforce. Choosing the scale kind enables code generation, and a successful generation on the
 * server enables the transfer button, whose menu offers the two transfers and the clearing of the
 * data. Generation is a server call; transfers and clearing go through one shared export member,
 * opened from the settings file and closed again within each action.
 */
#include "DibalExport.h"

#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "server/devices/ScaleServer.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace devices
{

namespace
{

// Used both as the dialog's object name and as the form name passed with its server call.
const QString kExportForm = u"FExportToDataTarazo"_s;

// "انتقال اسامي": the six-digit codes, then the transfers and the clear command on one connection.
class TFExportToDataTarazo : public QDialog
{
public:
    explicit TFExportToDataTarazo(QWidget* parent) : QDialog(parent)
    {
        setObjectName(kExportForm);
        setWindowTitle(u"انتقال اسامي"_s);
        setLayoutDirection(Qt::RightToLeft);
        auto* layout = new QVBoxLayout(this);
        auto* frame = new QGroupBox(u"  نوع ترازو  "_s, this);
        auto* frameLayout = new QVBoxLayout(frame);
        CbKind = new QComboBox(frame);
        CbKind->setObjectName(u"CbKind"_s);
        CbKind->addItem(u"     توليد بر مبناي ترازهاي ديبال"_s);
        // Adding the first item to an empty combo box selects it, so the selection is taken back
        // here. BtnCodes is enabled by the change to index 0; with the item preselected, picking
        // it would signal no change and the button would stay disabled.
        CbKind->setCurrentIndex(-1);
        frameLayout->addWidget(CbKind);
        layout->addWidget(frame);
        BtnCodes = new QPushButton(u"توليد بارکد کالاهاي وزني"_s, this);
        BtnCodes->setObjectName(u"BtnCodes"_s);
        BtnCodes->setEnabled(false);
        layout->addWidget(BtnCodes);
        BtnTransfer = new QToolButton(this);
        BtnTransfer->setObjectName(u"BtnTransfer"_s);
        BtnTransfer->setText(u"انتقال اسامي کالاها به نرم افزار OnlineSales"_s);
        BtnTransfer->setPopupMode(QToolButton::MenuButtonPopup);
        BtnTransfer->setEnabled(false);
        auto* menu = new QMenu(BtnTransfer);
        menu->addAction(u"انتقال اسامي کالاهاي وزنی به نرم افزار OnlineSales"_s, this,
                        [this] { transfer(DibalKind::Weighed); });
        menu->addAction(u"انتقال اسامي کالاهاي تعدادي به نرم افزار OnlineSales"_s, this,
                        [this] { transfer(DibalKind::Counted); });
        menu->addAction(u" Online Sales حذف تمام اطلاعات از پايگاه داده "_s, this, [this] { clearAll(); });
        BtnTransfer->setMenu(menu);
        layout->addWidget(BtnTransfer);
        auto* back = new QPushButton(u"بازگشت    Esc"_s, this);
        layout->addWidget(back);
        connect(CbKind, &QComboBox::currentIndexChanged, this,
                [this](int i) { BtnCodes->setEnabled(i == 0); });
        connect(BtnCodes, &QPushButton::clicked, this, [this] { makeCodes(); });
        connect(BtnTransfer, &QToolButton::clicked, this, [this] { transfer(DibalKind::Weighed); });
        connect(back, &QPushButton::clicked, this, &QDialog::reject);
    }

    // Success here is what enables BtnTransfer. An abandoned call ends silently and a failed one
    // shows its text; both leave the button as it was.
    void makeCodes()
    {
        if (CbKind->currentIndex() != 0)
            return;
        const CallOutcome out = RunServerCall({kExportForm, u"AssignFaniCodes"_s, {{u"Kind"_s, u"D6"_s}}});
        if (out.abandoned)
            return;
        if (out.failed()) {
            ShowInfoMessage(out.text);
            return;
        }
        if (out.returnValue() == server::devices::FaniCodesExhausted) {
            ShowInfoMessage(u"کد فني شش رقمي آزادي تا 999999 باقي نمانده است؛ هيچ کدي داده نشد."_s);
            return;
        }
        BtnTransfer->setEnabled(true);
        ShowInfoMessage(u"بروزرساني بدرستي انجام شد."_s);
    }

    // Leaves m_export open when it returns true, so the caller has to close it. On false the user
    // has already been told why.
    bool connectScaleDatabase()
    {
        std::unique_ptr<QSettings> ini = OpenSettingsFile();
        QString driver, error;
        const QString text =
            ini ? DibalConnectionString(ReadDibalSection(*ini, &driver), driver, &error) : QString();
        // Without a settings file the text is empty and open() is not tried. In that case error is
        // empty too, and the general connection message stands in for it.
        if (text.isEmpty() || !m_export.open(text, &error)) {
            ShowInfoMessage(error.isEmpty() ? QString::fromUtf8(kDibalConnectError) : error);
            return false;
        }
        return true;
    }

    void transfer(DibalKind kind)
    {
        if (!BtnTransfer->isEnabled() || !connectScaleDatabase())
            return;
        const DibalOutcome out = m_export.transfer(kind);
        // Closed before the message appears, so the connection is not held while the user reads
        // the outcome.
        m_export.close();
        ShowInfoMessage(out.message);
    }

    void clearAll()
    {
        // The question is evaluated first: unless the answer is Yes, the database is not even
        // opened.
        if (AskMessage(u"آيا مايل به حذف تمام دادها از جدول Online Sales هستيد؟"_s, MsgConfirmation,
                       MbYesNo) != MrYes ||
            !connectScaleDatabase())
            return;
        const DibalOutcome out = m_export.clearAll();
        m_export.close();
        if (!out.ok)
            ShowInfoMessage(out.message);
    }

    QComboBox* CbKind = nullptr;
    QPushButton* BtnCodes = nullptr;
    QToolButton* BtnTransfer = nullptr;

private:
    DibalExport m_export;
};

} // namespace

void registerDibalForms()
{
    RegisterFormClass(u"TFExportToDataTarazo"_s,
                      [](QWidget* owner) -> QWidget* { return new TFExportToDataTarazo(owner); });
}

} // namespace devices
