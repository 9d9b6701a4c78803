/*
 * Lists the redemption methods with their prize goods and lets the user create, edit and delete
 * them. TFLuNPoint reads Lu_NPointH into the upper grid, and the focused row decides which goods
 * the lower grid shows. Create and edit both open TFLuNPoint_NE, which checks the input but saves
 * nothing: after it is accepted, the list form reads the boxes and writes, through a procedure for
 * a new method and an UPDATE for an existing one. The list is reloaded after a write that
 * succeeded.
 */
#include "ULuNPoint.h"

#include "LoyaltyCommon.h"

#include "core/ui/ModalRunner.h"

#include "base/Currency.h"
#include "server/loyalty/LoyaltyServer.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace loyalty
{

// Position is meaning here: a kind's place in this list is its index in Cx_Kind, so the index 4
// tested in the dialog is KA. A code that is added or moved needs the same change in the combo's
// items, in hasValue and in the index tests of Confirm.
const QStringList kRedemptionKinds{u"CG"_s, u"CC"_s, u"CB"_s, u"DG"_s, u"KA"_s, u"DI"_s};

QString RedemptionKindCaption(const QString& kind)
{
    if (kind == u"CG"_s)
        return u"کارت هديه"_s;
    if (kind == u"CC"_s)
        return u"کارت اعتباري"_s;
    if (kind == u"CB"_s)
        return u"بستانکاري"_s;
    if (kind == u"DG"_s)
        return u"قرعه کشي"_s;
    if (kind == u"KA"_s)
        return u"کالاي جايزه"_s;
    return {};
}

namespace
{

// Indexes 3 (DG) and 4 (KA) carry no amount of money; the other kinds do.
bool hasValue(int kindIndex)
{
    return kindIndex != 3 && kindIndex != 4;
}

} // namespace

TFLuNPoint_NE::TFLuNPoint_NE(QWidget* owner, bool editing) : QDialog(owner), m_editing(editing)
{
    setObjectName(u"FLuNPoint_NE"_s);
    setWindowTitle(u"تعريف روش کسر امتياز"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* form = new QFormLayout(this);
    m_header = AddMethodHeaderRows(this, form);
    NameMethodHeaderBoxes(*this, m_header);
    Cx_Kind = new QComboBox(this);
    Cx_Kind->addItems({u"کارت هديه"_s, u"کارت اعتباري"_s, u"ثبت سند بستانکاري"_s, u"شرکت در قرعه کشي"_s,
                       u"کالاي جايزه"_s, u"تخفیف در فروش"_s});
    // No form defines prize goods: a new method cannot be of that kind.
    if (auto* model = qobject_cast<QStandardItemModel*>(Cx_Kind->model()))
        model->item(4)->setEnabled(false);
    Ed_Points = new QSpinBox(this);
    Ed_Points->setRange(0, 100000000);
    Ed_Amount = new QLineEdit(this);
    Ed_Amount->setLayoutDirection(Qt::LeftToRight);
    Ed_Amount->setAlignment(Qt::AlignRight);
    form->addRow(u"کسر امتياز از طريق :"_s, Cx_Kind);
    form->addRow(u"تعداد امتياز :"_s, Ed_Points);
    form->addRow(u"مبـــلغ :"_s, Ed_Amount);
    AddConfirmButtons(this, form, [this] { Confirm(); });
    connect(Cx_Kind, &QComboBox::currentIndexChanged, this, [this] { followKind(); });
    // Called once by hand, since the signal fires on a change and the box already stands at index
    // 0.
    followKind();
    if (!m_editing)
        server::loyalty::createAwardLines(year());
}

// Clearing the disabled box keeps an amount typed for one kind from being carried along to a kind
// that has none.
void TFLuNPoint_NE::followKind()
{
    Ed_Amount->setEnabled(hasValue(Cx_Kind->currentIndex()));
    if (!Ed_Amount->isEnabled())
        Ed_Amount->clear();
}

// Thousands separators are removed and the value is scaled and rounded: "1,500" gives 15000000 and
// "12.5" gives 125000. Empty or unreadable text gives 0, which Confirm treats as not filled in.
qint64 TFLuNPoint_NE::amount() const
{
    bool ok = false;
    const double v = QString(Ed_Amount->text()).remove(u',').trimmed().toDouble(&ok);
    return ok ? qint64(std::llround(v * 10000.0)) : 0;
}

bool TFLuNPoint_NE::Confirm()
{
    if (!MethodHeaderIsValid(Ed_Name, Ed_AzDate, Ed_TaDate))
        return false;
    if (Ed_Points->value() <= 0) {
        ShowInfoAndFocus(u"تعداد امتياز را وارد نمائيد."_s, Ed_Points);
        return false;
    }
    // The first three kinds (CG, CC, CB) must have an amount. Index 5 also has the box but passes
    // without one.
    if (Cx_Kind->currentIndex() <= 2 && amount() == 0) {
        ShowInfoAndFocus(u"ميزان اعتبار را وارد نمائيد"_s, Ed_Amount);
        return false;
    }
    // Editing a prize method writes its header alone: its goods never change, so none are asked for.
    if (!m_editing && Cx_Kind->currentIndex() == 4 &&
        year().scalar(u"SELECT COUNT(*) FROM TmpKala"_s).toLongLong() == 0) {
        ShowInfoMessage(u"هيچ ميزاني براي امتيازدهي در اين روش تعريف نشده است"_s);
        return false;
    }
    accept();
    return true;
}

void TFLuNPoint_NE::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_S && event->modifiers() & Qt::ControlModifier)
        Confirm();
    else
        QDialog::keyPressEvent(event);
}

TFLuNPoint::TFLuNPoint(QWidget* owner) : QWidget(owner)
{
    setObjectName(u"FLuNPoint"_s);
    setWindowTitle(u"روش هاي کسر امتياز"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    Ed_Search = AddListBar(
        this, bar, [this] { NewMethod(); }, [this] { EditMethod(); }, [this] { DeleteMethod(); });
    bar->addStretch();
    main->addLayout(bar);
    auto* split = new QSplitter(Qt::Vertical, this);
    Grid = NewListGrid(split,
                       {u"نام روش"_s, u"توضيحات"_s, u"وضعيت"_s, u"از تاريخ"_s, u"تا تاريخ"_s, u"نوع"_s,
                        u"امتياز"_s, u"ميزان اعتبار"_s},
                       u"FLuNPoint"_s, u"cxGrid1"_s);
    Goods = NewListGrid(split, {u"تعداد"_s, u"نام کالا"_s, u"انبار"_s}, u"FLuNPoint"_s, u"cxGrid2"_s);
    main->addWidget(split);
    connect(Ed_Search, &QLineEdit::textChanged, this, [this](const QString& t) { FilterRows(Grid, 0, t); });
    connect(Grid, &QTableWidget::currentCellChanged, this, [this] { RefreshGoods(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { EditMethod(); });
    RefreshList();
}

// FillGrid puts the focus back on the same method and makes all rows visible, so the search text
// is applied again. That may hide the focused row without any signal, hence the direct call to
// RefreshGoods at the end.
void TFLuNPoint::RefreshList()
{
    QVector<QStringList> cells;
    QVector<QVariant> ids;
    for (const engine::Row& r :
         year()
             .query(uR"sql(SELECT NP_ID, NP_Name, NP_Desc, NP_IsActive, NP_AzDate, NP_TaDate, NP_Kind,
                                                  RequirePoint, GainedCredit FROM Lu_NPointH ORDER BY NP_ID)sql"_s)
             .rows) {
        cells.append({r[1].toString(), r[2].toString(), r[3].toInt() == 1 ? u"فعال"_s : u"راکد"_s,
                      SolarOf(r[4]), SolarOf(r[5]), RedemptionKindCaption(r[6].toString().trimmed()),
                      r[7].toString(),
                      r[8].isNull() ? QString() : QString::number(r[8].toLongLong() / Currency::Scale)});
        ids.append(r[0]);
    }
    FillGrid(Grid, cells, ids);
    FilterRows(Grid, 0, Ed_Search->text());
    RefreshGoods();
}

void TFLuNPoint::RefreshGoods()
{
    FillPrizeGoods(Goods, FocusedId(Grid));
}

void TFLuNPoint::NewMethod()
{
    if (!Granted(CurrentAccess.FLu_NPoint, TypeItem::TI_Create))
        return;
    TFLuNPoint_NE d(this, false);
    if (ModalRunner::exec(d) != QDialog::Accepted)
        return;
    // The dialog is closed but still in scope, so its boxes can be read. A kind without a value
    // sends a null credit instead of an amount.
    const int kind = d.Cx_Kind->currentIndex();
    const engine::ProcResult r =
        year().call(u"New_Deductedpoints;1"_s,
                    {{u"NP_Name"_s, d.Ed_Name->text().trimmed()},
                     {u"NP_Desc"_s, d.Ed_Desc->toPlainText()},
                     {u"NP_IsActive"_s, d.Cx_State->currentIndex() == 0},
                     {u"NP_AzDate"_s, SolarStrToDate(d.Ed_AzDate->dateText())},
                     {u"NP_TaDate"_s, SolarStrToDate(d.Ed_TaDate->dateText())},
                     {u"NP_Kind"_s, kRedemptionKinds[kind]},
                     {u"RequirePoint"_s, d.Ed_Points->value()},
                     {u"GainedCredit"_s,
                      hasValue(kind) ? QVariant::fromValue(Currency::fromRaw(d.amount())) : QVariant()}});
    // The dates were checked in the dialog, yet the procedure can refuse them as well. Any refusal
    // other than reversed dates gets the second text, and the list is not reloaded.
    if (r.returnValue != server::loyalty::MethodCreated) {
        ShowInfoMessage(r.returnValue == server::loyalty::MethodDatesReversed
                            ? server::loyalty::kDatesReversedText
                            : u"هيچ ميزاني براي امتيازدهي در اين روش تعريف نشده است"_s);
        return;
    }
    RefreshList();
}

void TFLuNPoint::EditMethod()
{
    if (!Granted(CurrentAccess.FLu_NPoint, TypeItem::TI_Edit))
        return;
    const QVariant id = FocusedId(Grid);
    if (!id.isValid())
        return;
    // Read again from the table because the grid holds display texts, such as Solar dates and
    // captions. If the method has been deleted meanwhile, there is no row and the edit ends
    // quietly.
    const auto rows = year().query(uR"sql(SELECT NP_Name, NP_Desc, NP_IsActive, NP_AzDate, NP_TaDate, NP_Kind,
                                          RequirePoint, GainedCredit FROM Lu_NPointH WHERE NP_ID = :N)sql"_s,
                                   {{u"N"_s, id}});
    if (rows.isEmpty())
        return;
    const engine::Row& r = rows.rows[0];
    TFLuNPoint_NE d(this, true);
    ShowMethodHeader(d.m_header, r[0], r[1], r[2], r[3], r[4]);
    // An unknown code gives -1 from indexOf and falls back to index 0. The box is then locked, and
    // the UPDATE below leaves NP_Kind alone.
    d.Cx_Kind->setCurrentIndex(std::max<int>(0, int(kRedemptionKinds.indexOf(r[5].toString().trimmed()))));
    d.Cx_Kind->setEnabled(false);
    d.Ed_Points->setValue(r[6].toInt());
    // Needed for index 0, where setCurrentIndex changes nothing and sends no signal. It comes
    // before the amount is set, because it may clear that box.
    d.followKind();
    if (d.Ed_Amount->isEnabled())
        d.Ed_Amount->setText(QString::number(r[7].toLongLong() / Currency::Scale));
    if (ModalRunner::exec(d) != QDialog::Accepted)
        return;
    engine::Params values = MethodHeaderParams(d.m_header);
    // Adds the three values that MethodHeaderParams does not supply. The credit goes in as raw
    // ten-thousandths, the unit in which amount() returns it.
    values.insert(engine::Params{{u"P"_s, d.Ed_Points->value()},
                                 {u"C"_s, hasValue(d.Cx_Kind->currentIndex()) ? d.amount() : 0},
                                 {u"Id"_s, id}});
    year().exec(uR"sql(UPDATE Lu_NPointH SET NP_Name = :N, NP_Desc = :D, NP_IsActive = :A, NP_AzDate = :Az,
                           NP_TaDate = :Ta, RequirePoint = :P, GainedCredit = :C WHERE NP_ID = :Id)sql"_s,
                values);
    RefreshList();
    ShowInfoMessage(u"عمليات اصلاح با موفقيت انجام شد"_s);
}

void TFLuNPoint::DeleteMethod()
{
    if (DeleteFocusedMethod(Grid, CurrentAccess.FLu_NPoint,
                            {u"Del_LayalNPoint;1"_s, u"NPID"_s, server::loyalty::RedemptionMethodUsed,
                             u"از اين روش کسر امتياز استفاده شده است. امکان حذف وجود ندارد"_s,
                             server::loyalty::RedemptionMethodFailed,
                             u"روش کسر امتياز مورد نظر بدرستي حذف شد."_s}))
        RefreshList();
}

void TFLuNPoint::keyPressEvent(QKeyEvent* event)
{
    if (!ListFormKey(
            this, event->key(), [this] { NewMethod(); }, [this] { EditMethod(); },
            [this] { DeleteMethod(); }))
        QWidget::keyPressEvent(event);
}

} // namespace loyalty
