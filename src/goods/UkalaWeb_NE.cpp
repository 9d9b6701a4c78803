/*
 * Edits what the web site shows of an item: its description, its rate and three pictures.
 * editKalaWeb drives the work: it turns away an empty code or an item not enabled for the web, has
 * fillKalaWeb load the stored values, runs the dialog and passes a confirmed one to saveKalaWeb.
 * The dialog class itself does no database work; its widgets carry the data between those two
 * functions.
 */
#include "UkalaWeb_NE.h"

#include "core/data/ServerCall.h"
#include "core/data/ServerErrors.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/ModalRunner.h"
#include "server/goods/KalaPropertyProcedures.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

TFkalaWeb_NE::TFkalaWeb_NE(QWidget* parent) : EntryDialog(parent)
{
    setObjectName(u"TFkalaWeb_NE"_s);
    setWindowTitle(u"مشخصات کالا در وب سايت"_s);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    CX_Code = new QLineEdit(this);
    // Read-only because saveKalaWeb takes the key of the item to update from this box.
    CX_Code->setReadOnly(true);
    CX_Code->setLayoutDirection(Qt::LeftToRight);
    form->addRow(u"کد کالا :"_s, CX_Code);
    Cx_Name = new QLineEdit(this);
    Cx_Name->setReadOnly(true);
    form->addRow(u"نام کالا:"_s, Cx_Name);
    Cx_Desc = new QPlainTextEdit(this);
    Cx_Desc->setObjectName(u"Cx_Desc"_s);
    form->addRow(u"شرح :"_s, Cx_Desc);
    Cx_Rate = new QSpinBox(this);
    Cx_Rate->setObjectName(u"Cx_Rate"_s);
    Cx_Rate->setRange(0, 1000);
    form->addRow(u"امتياز کالا:"_s, Cx_Rate);
    layout->addLayout(form);
    auto* pictures = new QHBoxLayout;
    // Builds one captioned column, adds it to the picture row and returns its box, which the
    // caller keeps in a member for loading and saving.
    const auto picture = [this, pictures](const QString& caption, const char* name) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(caption, this));
        auto* box = new PictureBox(this);
        box->setObjectName(QLatin1String(name));
        box->maxFileBytes = 0; // the web shop's pictures have no size limit here
        column->addWidget(box);
        pictures->addLayout(column);
        return box;
    };
    Image1 = picture(u"تصوير کوچک :"_s, "Image1");
    Image2 = picture(u"تصوير متوسط :"_s, "Image2");
    Image3 = picture(u"تصوير بزرگ :"_s, "Image3");
    layout->addLayout(pictures);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(u"تاييد  Ctrl+S"_s, this);
    auto* cancel = new QPushButton(u"انصراف  Esc"_s, this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TFkalaWeb_NE::confirmClick);
    connect(cancel, &QPushButton::clicked, this, &TFkalaWeb_NE::cancelClick);
    // Ctrl+P confirms exactly as the ok button does; nothing is printed.
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(print, &QShortcut::activated, this, &TFkalaWeb_NE::confirmClick);
    Cx_Rate->installEventFilter(this);
}

void TFkalaWeb_NE::confirmClick()
{
    // Only the description is required; the rate may stay 0 and the pictures are not looked at
    // here.
    if (Cx_Desc->toPlainText().isEmpty()) {
        refuse(u"شرح کالا را وارد نمائيد."_s, Cx_Desc);
        return;
    }
    done(1);
}

// Enter in the rate box confirms the dialog. Returning true keeps the key from being handled a
// second time by the spin box.
bool TFkalaWeb_NE::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Cx_Rate && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            confirmClick();
            return true;
        }
    }
    return EntryDialog::eventFilter(watched, event);
}

void fillKalaWeb(TFkalaWeb_NE& dialog, const QString& code, const QString& name)
{
    // Set before the query, so both are shown even when the item has no web record yet.
    dialog.CX_Code->setText(code);
    dialog.Cx_Name->setText(name);
    TMSQuery q(ActiveYearConnection());
    q.setSqlText(uR"sql(
        SELECT K.K_WebRate, W.K_WDesc, W.K_SPic, W.K_SPic_ImgType, W.K_MPic, W.K_MPic_ImgType, W.K_LPic,
            W.K_LPic_ImgType
        FROM Kala_WebProp W JOIN KalaId K ON W.K_Code = K.K_Code WHERE K.K_Code = :K_Code)sql"_s);
    q.setParam(u"K_Code"_s, code);
    q.open();
    // The inner join gives no row for an item without a Kala_WebProp record; the dialog then keeps
    // its empty description and a rate of 0.
    if (q.isEmpty())
        return;
    dialog.Cx_Desc->setPlainText(q.fieldByName(u"K_WDesc"_s).asString());
    // The fraction is cut off and the spin box holds the result within 0 to 1000: 7.9 becomes 7
    // and 1200 becomes 1000.
    dialog.Cx_Rate->setValue(int(q.fieldByName(u"K_WebRate"_s).asFloat()));
    // Relies on the column naming: the type of K_SPic is in K_SPic_ImgType. The query is captured
    // by reference and must still be open on its row.
    const auto load = [&q](PictureBox* box, const QString& column) {
        box->setStored(q.fieldByName(column).value().toByteArray(),
                       q.fieldByName(column + u"_ImgType"_s).asString());
    };
    load(dialog.Image1, u"K_SPic"_s);
    load(dialog.Image2, u"K_MPic"_s);
    load(dialog.Image3, u"K_LPic"_s);
}

namespace
{

// Handed to RunServerCall to word a database error; line feeds in the text become carriage
// returns.
QString kalaWebErrorText(const engine::EngineError& error)
{
    return ServerErrorText(DbInsertErrorText(), error).replace(u'\n', u'\r');
}

} // namespace

bool saveKalaWeb(const TFkalaWeb_NE& dialog, const QString& formName)
{
    // The date is this machine's local time; hh without an AM/PM mark counts from 00 to 23.
    engine::Params p{{u"KCode"_s, dialog.CX_Code->text()},
                     {u"Kind"_s, u"WEB"_s},
                     {u"Date"_s, QDateTime::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss"_s)},
                     {u"K_WDesc"_s, dialog.Cx_Desc->toPlainText()},
                     {u"K_WebRate"_s, dialog.Cx_Rate->value()}};
    try {
        // Each picture gives two parameters, SPic and SPic_ImgType for the first. They are
        // collected inside the try and ahead of the server call, so a picture that throws stops
        // the save before anything is sent.
        const std::pair<const char*, PictureBox*> pictures[] = {
            {"SPic", dialog.Image1}, {"MPic", dialog.Image2}, {"LPic", dialog.Image3}};
        for (const auto& [name, box] : pictures) {
            p.insert(QLatin1String(name), box->blobParam());
            p.insert(QLatin1String(name) + u"_ImgType"_s, box->typeParam());
        }
    } catch (const std::runtime_error& e) {
        // A picture of a kind the tables do not keep: nothing is sent.
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return false;
    }
    const auto outcome = RunServerCall({formName, u"UpdateKalaProperty;1"_s, p, kalaWebErrorText});
    // Failure and abandonment are sorted out before the return value is read. A failed call shows
    // its text and an abandoned one ends silently; of the return values, only KalaPropertySaved
    // gives true.
    if (outcome.failed()) {
        ShowInfoMessage(outcome.text);
        return false;
    }
    if (outcome.abandoned)
        return false;
    if (outcome.returnValue() == server::goods::KalaPropertyFailed) {
        ShowInfoMessage(u"ثبت با مشکل واجه شد"_s);
        return false;
    }
    if (outcome.returnValue() != server::goods::KalaPropertySaved)
        return false;
    ShowInfoMessage(u"ثبت بدرستی انجام شد"_s);
    return true;
}

void editKalaWeb(QWidget* owner, const QString& code, const QString& name, bool webView,
                 const QString& formName)
{
    if (code.isEmpty())
        return;
    if (!webView) {
        ShowInfoMessage(u"اين کالا جهت نمايش در وب سايت غير فعال است."_s);
        return;
    }
    TFkalaWeb_NE dialog(owner);
    // An error while loading ends here, before the dialog is shown, so a partly filled form cannot
    // be saved over the stored values.
    try {
        fillKalaWeb(dialog, code, name);
    } catch (const std::runtime_error& e) {
        ShowInfoMessage(QString::fromUtf8(e.what()));
        return;
    }
    // 1 is the result set by confirmClick. The dialog is a local object that outlives exec, so
    // saveKalaWeb can still read its widgets.
    if (ModalRunner::exec(dialog) == 1)
        saveKalaWeb(dialog, formName);
}

} // namespace goods
