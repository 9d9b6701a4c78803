#include "UHavaleErsalKala.h"

#include "USelectKala.h"

#include "base/SolarDate.h"
#include "core/data/UDM1.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormShortcut.h"
#include "core/ui/ListRows.h"
#include "server/invoices/InvoiceIds.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace
{

engine::Connection& dispatchYear()
{
    return ActiveYearConnection().engineConnection();
}

QString dispatchDate(const QVariant& stored)
{
    const QDateTime t = QDateTime::fromString(stored.toString().left(19), u"yyyy-MM-dd hh:mm:ss"_s);
    return t.isValid() ? DateToSolarStr(t) : stored.toString();
}

QVariant dispatchText(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

} // namespace

TFHavaleErsalKala::TFHavaleErsalKala(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"FHavaleErsalKala"_s);
    setWindowTitle(u"ايجاد و اصلاح"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    LAnbarName = new QLabel(this);
    LAnbarName->setObjectName(u"LAnbarName"_s);
    LKalaName = new QLabel(this);
    LKalaName->setObjectName(u"LKalaName"_s);
    head->addWidget(LAnbarName);
    head->addWidget(LKalaName);
    root->addLayout(head);

    auto* grid = new QGridLayout;
    const auto edit = [&](const QString& caption, const QString& name, int row, int column) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->installEventFilter(this);
        grid->addWidget(new QLabel(caption, this), row, column * 2);
        grid->addWidget(e, row, column * 2 + 1);
        return e;
    };
    E_date = edit(u"تاريخ ارسال :"_s, u"E_date"_s, 0, 0);
    E_date->setInputMask(u"9999/99/99;_"_s);
    E_date->setLayoutDirection(Qt::LeftToRight);
    edtNuBarName = edit(u"شماره بارنامه :"_s, u"edtNuBarName"_s, 0, 1);
    edtDriverTel = edit(u"تلفن راننده :"_s, u"edtDriverTel"_s, 1, 0);
    E_Driver = edit(u"نام راننده :"_s, u"E_Driver"_s, 1, 1);
    E_CarNu = edit(u"شماره ماشين:"_s, u"E_CarNu"_s, 2, 0);
    edtBaskool = edit(u"قبض باسکول :"_s, u"edtBaskool"_s, 2, 1);
    E_CarName = edit(u"نام ماشين :"_s, u"E_CarName"_s, 3, 0);
    edtOther = edit(u"سایر مشخصات :"_s, u"edtOther"_s, 3, 1);
    E_Desc = edit(u"شرح ارسال :"_s, u"E_Desc"_s, 4, 0);
    CxQuantity = new invoices::NumberBox(3, this);
    CxQuantity->setObjectName(u"CxQuantity"_s);
    CxQuantity->installEventFilter(this);
    grid->addWidget(new QLabel(u"تعداد کالا  :"_s, this), 4, 2);
    grid->addWidget(CxQuantity, 4, 3);
    EdRequest = new invoices::NumberBox(3, this);
    EdRequest->setObjectName(u"EdRequest"_s);
    EdRequest->setReadOnly(true);
    EdSelected = new invoices::NumberBox(3, this);
    EdSelected->setObjectName(u"EdSelected"_s);
    EdSelected->setReadOnly(true);
    grid->addWidget(new QLabel(u"تعداد مورد درخواست :"_s, this), 5, 0);
    grid->addWidget(EdRequest, 5, 1);
    grid->addWidget(new QLabel(u"تـــعداد وارد شده : "_s, this), 5, 2);
    grid->addWidget(EdSelected, 5, 3);
    root->addLayout(grid);

    dxButton3 = new QPushButton(u"ايجاد"_s, this);
    dxButton3->setObjectName(u"dxButton3"_s);
    dxButton3->setAutoDefault(false);
    connect(dxButton3, &QPushButton::clicked, this, [this] { AddLoad(); });
    root->addWidget(dxButton3);

    m_loads =
        new gridkit::ListRows({{u"ردیف"_s, u"AutoID"_s},
                               {u"تاریخ ارسال"_s, u"HDate"_s, gridkit::ListRows::Kind::Text, dispatchDate},
                               {u"تعداد کالا"_s, u"K_Qty1"_s},
                               {u"نام راننده"_s, u"DriverName"_s},
                               {u"شماره ماشین"_s, u"CarNu"_s},
                               {u"شرح"_s, u"Note"_s}},
                              {}, this);
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(u"cxGrid"_s);
    cxGrid->setModel(m_loads);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->verticalHeader()->hide();
    root->addWidget(cxGrid);
    auto* sections = new QHBoxLayout;
    auto* edit4 = new QPushButton(u"F4 = اصلاح آيتم انتخابي"_s, this);
    auto* del3 = new QPushButton(u"F3 = حذف آيتم کالا"_s, this);
    connect(edit4, &QPushButton::clicked, this, [this] { EditLoad(); });
    connect(del3, &QPushButton::clicked, this, [this] { DeleteLoad(); });
    sections->addWidget(edit4);
    sections->addWidget(del3);
    root->addLayout(sections);
    addFormShortcut(this, QKeySequence(Qt::Key_F3), [this] { DeleteLoad(); });
    addFormShortcut(this, QKeySequence(Qt::Key_F4), [this] { EditLoad(); });

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(u"تاييد"_s, this);
    auto* cancel = new QPushButton(u"انصراف"_s, this);
    for (QPushButton* b : {ok, cancel}) {
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    clearEntry();
}

void TFHavaleErsalKala::initFrom()
{
    m_loads->setRows(dispatchYear().query(uR"sql(
        SELECT AutoID, HDate, K_Qty1, DriverName, CarName, CarNu, Note, Baskoll_Nu, Extra1, Extra2, Extra3
        FROM TmpGhabzErsal
        WHERE TmpHeader_ID = :H AND TmpDetail_RowID = :R AND A_Code = :A AND K_Code = :K ORDER BY AutoID)sql"_s,
                                          {{u"H"_s, TmpFactorId},
                                           {u"R"_s, qint64(TmpDetailRowID)},
                                           {u"A"_s, Selected_ACode},
                                           {u"K"_s, Selected_KCode}}));
    RefreshEditValue();
}

void TFHavaleErsalKala::RefreshEditValue()
{
    EdSelected->setValue(dispatchYear()
                             .scalar(uR"sql(
        SELECT COALESCE(SUM(K_Qty1), 0) FROM TmpGhabzErsal
        WHERE TmpHeader_ID = :H AND TmpDetail_RowID = :R AND A_Code = :A AND K_Code = :K)sql"_s,
                                     {{u"H"_s, TmpFactorId},
                                      {u"R"_s, qint64(TmpDetailRowID)},
                                      {u"A"_s, Selected_ACode},
                                      {u"K"_s, Selected_KCode}})
                             .toDouble());
}

int TFHavaleErsalKala::loadCount() const
{
    return m_loads->rowCount();
}

void TFHavaleErsalKala::selectLoad(int row)
{
    cxGrid->setCurrentIndex(m_loads->index(row, 0));
}

bool TFHavaleErsalKala::AddLoad()
{
    const QString date = E_date->text().trimmed();
    if (!IsValidSolarDate(date)) {
        ShowInfoAndFocus(u"تاريخ ارسال را درست وارد نمائيد."_s, E_date);
        return false;
    }
    if (edtNuBarName->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"شماره بارنامه را وارد نمایید"_s, edtNuBarName);
        return false;
    }
    if (E_Driver->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"نام راننده را وارد نمایید"_s, E_Driver);
        return false;
    }
    if (E_CarNu->text().trimmed().isEmpty()) {
        ShowInfoAndFocus(u"شماره ماشین را وارد نمایید."_s, E_CarNu);
        return false;
    }
    // Compared in thousandths, the quantity's decimals, so 0.1 + 0.2 loads fit a request of 0.3.
    const double after = invoices::itemdetails::roundQuantity(EdSelected->value() + CxQuantity->value(), 3);
    if (after > invoices::itemdetails::roundQuantity(EdRequest->value(), 3)) {
        ShowInfoAndFocus(u"تعداد وارد شده بیش از تعداد درخواستی است."_s, CxQuantity);
        return false;
    }
    engine::Connection& db = dispatchYear();
    engine::Transaction tx(db);
    const qint64 id = server::invoices::newSubRowId(db, server::invoices::SubRow::Dispatch);
    db.exec(uR"sql(
        INSERT INTO TmpGhabzErsal (AutoID, TmpHeader_ID, TmpDetail_RowID, A_Code, K_Code, K_Qty1, HDate,
            DriverName, CarName, CarNu, Note, Baskoll_Nu, Extra1, Extra2, Extra3)
        VALUES (:Id, :H, :R, :A, :K, :Q, :D, :Driver, :CarName, :CarNu, :Note, :Baskool, :Tel, :Bill, :Other))sql"_s,
            {{u"Id"_s, id},
             {u"H"_s, TmpFactorId},
             {u"R"_s, qint64(TmpDetailRowID)},
             {u"A"_s, Selected_ACode},
             {u"K"_s, Selected_KCode},
             {u"Q"_s, CxQuantity->value()},
             {u"D"_s, SolarStrToDate(date).toString(u"yyyy-MM-dd hh:mm:ss"_s)},
             {u"Driver"_s, dispatchText(E_Driver)},
             {u"CarName"_s, dispatchText(E_CarName)},
             {u"CarNu"_s, dispatchText(E_CarNu)},
             {u"Note"_s, dispatchText(E_Desc)},
             {u"Baskool"_s, dispatchText(edtBaskool)},
             {u"Tel"_s, dispatchText(edtDriverTel)},
             {u"Bill"_s, dispatchText(edtNuBarName)},
             {u"Other"_s, dispatchText(edtOther)}});
    tx.commit();
    initFrom();
    clearEntry();
    return true;
}

void TFHavaleErsalKala::DeleteLoad()
{
    const int row = cxGrid->currentIndex().row();
    if (row < 0)
        return;
    if (AskMessage(u"آيا مطمئن به حذف اين حواله ارسال کالا  هستيد؟"_s, MsgWarning, MbYesNo) != MrYes)
        return;
    dispatchYear().exec(uR"sql(
        DELETE FROM TmpGhabzErsal
        WHERE AutoID = :Id AND TmpHeader_ID = :H AND TmpDetail_RowID = :R AND A_Code = :A AND K_Code = :K)sql"_s,
                        {{u"Id"_s, m_loads->value(row, u"AutoID"_s)},
                         {u"H"_s, TmpFactorId},
                         {u"R"_s, qint64(TmpDetailRowID)},
                         {u"A"_s, Selected_ACode},
                         {u"K"_s, Selected_KCode}});
    initFrom();
}

void TFHavaleErsalKala::EditLoad()
{
    const int row = cxGrid->currentIndex().row();
    if (row < 0)
        return;
    const auto v = [&](const char* field) {
        return m_loads->value(row, QString::fromLatin1(field)).toString();
    };
    E_date->setText(dispatchDate(m_loads->value(row, u"HDate"_s)));
    E_Driver->setText(v("DriverName"));
    edtBaskool->setText(v("Baskoll_Nu"));
    E_CarName->setText(v("CarName"));
    E_CarNu->setText(v("CarNu"));
    edtNuBarName->setText(v("Extra2"));
    edtDriverTel->setText(v("Extra1"));
    edtOther->setText(v("Extra3"));
    E_Desc->setText(v("Note"));
    CxQuantity->setValue(m_loads->value(row, u"K_Qty1"_s).toDouble());
}

void TFHavaleErsalKala::clearEntry()
{
    for (QLineEdit* e :
         {edtNuBarName, edtDriverTel, E_Driver, E_CarNu, edtBaskool, E_CarName, edtOther, E_Desc})
        e->clear();
    CxQuantity->clear();
    E_date->setText(DateToSolarStr(QDate::currentDate()));
    E_date->setFocus();
}

bool TFHavaleErsalKala::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == CxQuantity) {
                AddLoad();
                return true;
            }
            // The entry path: date, bill of lading, telephone, driver, vehicle number, weighbridge
            // receipt, vehicle name, other details, description, quantity.
            const QWidget* path[] = {E_date,     edtNuBarName, edtDriverTel, E_Driver, E_CarNu,
                                     edtBaskool, E_CarName,    edtOther,     E_Desc,   CxQuantity};
            for (int i = 0; i + 1 < int(std::size(path)); ++i) {
                if (watched == path[i]) {
                    const_cast<QWidget*>(path[i + 1])->setFocus();
                    return true;
                }
            }
        }
    }
    if (event->type() == QEvent::FocusIn && watched == E_date)
        E_date->setSelection(5, 5); // from the month onwards
    return QDialog::eventFilter(watched, event);
}
