// The party dialog's small pickers and commands: the recommender panel, the region picker, the
// economic-code inquiry and the club card; and the positional tab order.

#include "UGuys_NE.h"

#include "core/data/OptionReaders.h"
#include "core/data/TMSQuery.h"
#include "core/data/UDM1.h"
#include "core/report/Report.h"
#include "core/report/UReportPrint.h"
#include "core/ui/Dialogs.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/ModalRunner.h"
#include "core/ui/PickerRows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace parties
{

// Adds secondary controls to a dialog whose pages already exist and runs the actions behind them;
// separately, it chains a container's focusable widgets by their position on screen. The
// recommender panel acts as a modal layer inside the dialog: opening it loads rows into
// MsRecommenders and disables the sibling widgets, typing narrows the rows, and taking a party or
// going back hides it and re-enables what m_disabledByPanel recorded. The region and tax inquiries
// call registry operations by name and depend only on the answer they get, while the club card
// fills a shared report object.
void ArrangeTabOrder(QWidget* container)
{
    // The direct children in reading order (rows by their top, right to left), each followed by its own.
    std::function<void(QWidget*, QList<QWidget*>&)> collect = [&collect](QWidget* parent,
                                                                         QList<QWidget*>& out) {
        QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        std::stable_sort(children.begin(), children.end(), [](QWidget* a, QWidget* b) {
            // The top right corner is compared, in window coordinates. With right edges at 300 and
            // 120 on the same y, the one at 300 comes first. The y must match exactly: tops at 40
            // and 41 count as two rows. Positions therefore have to be final before this runs.
            const QPoint pa = a->mapTo(a->window(), QPoint(a->width(), 0));
            const QPoint pb = b->mapTo(b->window(), QPoint(b->width(), 0));
            if (pa.y() != pb.y())
                return pa.y() < pb.y();
            return pa.x() > pb.x();
        });
        for (QWidget* w : children) {
            // A widget that takes no tab focus, such as a plain container, is left out of the
            // chain but still searched for children that do.
            if (w->focusPolicy() & Qt::TabFocus)
                out << w;
            collect(w, out);
        }
    };
    QList<QWidget*> order;
    collect(container, order);
    // Pairs are linked front to back, each starting from the widget placed last: A, B, C gives
    // A-B, then B-C. With fewer than two widgets nothing happens.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TFGuys_NE::buildExtras()
{
    BtnEconomic = new QPushButton(u"استعلام کد اقتصادی"_s, Page5);
    BtnEconomic->setObjectName(u"BtnEconomic"_s);
    // The cast is unchecked, so Page5, like Page4 below, must already carry a QFormLayout when
    // this runs.
    static_cast<QFormLayout*>(Page5->layout())->addRow(BtnEconomic);
    connect(BtnEconomic, &QPushButton::clicked, this, &TFGuys_NE::economicInquiryClick);
    BtnPrintCard = new QPushButton(u"چاپ کارت"_s, Page4);
    BtnPrintCard->setObjectName(u"BtnPrintCard"_s);
    BtnRecommender = new QPushButton(u"+"_s, Page4);
    BtnRecommender->setObjectName(u"BtnRecommender"_s);
    auto* f4 = static_cast<QFormLayout*>(Page4->layout());
    f4->addRow(BtnRecommender, BtnPrintCard);
    connect(BtnPrintCard, &QPushButton::clicked, this, &TFGuys_NE::printClubCardClick);
    connect(BtnRecommender, &QPushButton::clicked, this, &TFGuys_NE::showRecommenderPanel);
    connect(Cx_SMSNumber, &QLineEdit::returnPressed, this, &TFGuys_NE::showRecommenderPanel);
    connect(BtnRegion, &QPushButton::clicked, this, &TFGuys_NE::regionClick);

    // The panel covers the dialog while it is open; the rest is disabled meanwhile.
    RecommenderPanel = new QWidget(this);
    RecommenderPanel->setObjectName(u"RecommenderPanel"_s);
    // A plain child widget paints no background of its own; without this the dialog's controls
    // would show through the panel.
    RecommenderPanel->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(RecommenderPanel);
    auto* boxes = new QHBoxLayout;
    RecName = new QLineEdit(RecommenderPanel);
    RecName->setObjectName(u"RecName"_s);
    RecCode = new QLineEdit(RecommenderPanel);
    RecCode->setObjectName(u"RecCode"_s);
    RecCode->setLayoutDirection(Qt::LeftToRight);
    boxes->addWidget(new QLabel(u" نام شرکت (F6) :"_s, RecommenderPanel));
    boxes->addWidget(RecName);
    boxes->addWidget(new QLabel(u"کد شرکت : "_s, RecommenderPanel));
    boxes->addWidget(RecCode);
    v->addLayout(boxes);
    // Each pair is a heading and a field name. The field names must match the columns of the query
    // in showRecommenderPanel, and takeRecommender reads the code and name by the same names.
    MsRecommenders = new gridkit::PickerRows(
        {{u"نوع"_s, u"Kind_Label"_s}, {u"نام شخص / شرکت"_s, u"G_Name"_s}, {u"کد شخص "_s, u"Guy_Code"_s}},
        RecommenderPanel);
    RecList = new QTableView(RecommenderPanel);
    RecList->setObjectName(u"RecList"_s);
    RecList->setModel(MsRecommenders);
    RecList->setSelectionBehavior(QAbstractItemView::SelectRows);
    RecList->setSelectionMode(QAbstractItemView::SingleSelection);
    RecList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(RecList, 1);
    auto* buttons = new QHBoxLayout;
    RecChoose = new QPushButton(u"انتخاب"_s, RecommenderPanel);
    RecBack = new QPushButton(u"بازگشت"_s, RecommenderPanel);
    buttons->addWidget(RecChoose);
    buttons->addWidget(RecBack);
    v->addLayout(buttons);
    RecommenderPanel->hide();
    connect(RecName, &QLineEdit::textChanged, this, [this] { filterRecommenders(RecName); });
    connect(RecCode, &QLineEdit::textChanged, this, [this] { filterRecommenders(RecCode); });
    connect(RecChoose, &QPushButton::clicked, this, &TFGuys_NE::takeRecommender);
    connect(RecList, &QTableView::doubleClicked, this, &TFGuys_NE::takeRecommender);
    connect(RecBack, &QPushButton::clicked, this, &TFGuys_NE::closeRecommenderPanel);
    // These are the same three widgets that recommenderKey tells apart; a further one would need a
    // branch there too.
    for (QWidget* w : {static_cast<QWidget*>(RecName), static_cast<QWidget*>(RecCode), static_cast<QWidget*>(RecList)})
        w->installEventFilter(this);
}

void TFGuys_NE::regionClick()
{
    bool ok = false;
    const QVariantMap answer = CallFormOperation(u"FindRegion"_s, {}, &ok).toMap();
    // A failed call or a cancelled choice leaves both region fields as they were.
    if (!ok || !answer.value(u"chosen"_s).toBool())
        return;
    L_Region->setText(answer.value(u"GR_Id"_s).toString());
    L_RegionName->setText(answer.value(u"GR_Name"_s).toString().trimmed());
}

void TFGuys_NE::economicInquiryClick()
{
    bool ok = false;
    const QVariant answer =
        CallFormOperation(u"GetEconomicinformation"_s, {EdTaxCode->text().trimmed()}, &ok);
    // A failed inquiry and an empty answer both end without a message.
    if (ok && !answer.toString().isEmpty())
        ShowInfoMessage(answer.toString());
}

void TFGuys_NE::printClubCardClick()
{
    if (!FDM1 || !FDM1->Reports) {
        ShowInfoMessage(FunctionNotAvailableText());
        return;
    }
    const QString file = FDM1->CreateSelectReport(u"RepPass"_s);
    const QString folder = FDM1->Reports->ReportFolder;
    report::Report& rep = FDM1->Reports->frxReport1;
    // The report object belongs to the shared data module, so whatever it held before is dropped
    // first.
    rep.clear();
    try {
        rep.loadFromFile(folder + QLatin1Char('/') + file);
    } catch (const std::exception&) {
        ShowInfoMessage(u"فايل گزارش در مسير مورد نظر يافت نشد\r\n"_s + folder + QLatin1Char('/') + file);
        return;
    }
    // The texts are set after loading because they go into objects that the template brings.
    rep.setObjectText(u"MCode"_s, cx_LoyaltySitePass->text());
    rep.setObjectText(u"MPass"_s, CX_RFIDCode->text());
    FDM1->ShowMyReport(CoOptions.Co_HeaderV, false);
}

void TFGuys_NE::showRecommenderPanel()
{
    TMSQuery q(ActiveYearConnection());
    // Read again at each opening, active parties only. Kind_Label is computed here: G_Kind 1 gives
    // the seller label, while NULL or a number outside 0 to 3 gives an empty text.
    q.setSqlText(uR"sql(
        SELECT Guy_Code, G_Kind, G_Name, G_Credit, Addr, Tel, mobile, Note, Print_Title, GurantName,
        CASE G_Kind WHEN 0 THEN 'خريدار' WHEN 1 THEN 'فروشنده' WHEN 2 THEN 'خريدار / فروشنده'
        WHEN 3 THEN 'همکار' ELSE '' END AS Kind_Label
        FROM Guys WHERE G_Active = 1 ORDER BY G_Name)sql"_s);
    q.open();
    MsRecommenders->setRows(q.rows());
    // Only what was enabled is disabled, and given back when the panel closes.
    m_disabledByPanel.clear();
    // Direct children are enough, since disabling a widget also disables everything inside it. A
    // control inside a page that was disabled on its own stays so after the page is enabled again.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != RecommenderPanel && w->isEnabled()) {
            m_disabledByPanel << w;
            w->setEnabled(false);
        }
    // No layout manages the panel, so it is fitted to the dialog's current size at each opening.
    RecommenderPanel->setGeometry(rect());
    RecommenderPanel->show();
    RecommenderPanel->raise();
    // Clearing drops the search text of the previous opening. An already empty box emits no
    // textChanged, which is why the first row is also selected explicitly at the end.
    RecName->clear();
    RecCode->clear();
    RecName->setFocus();
    selectFirstRecommender();
}

void TFGuys_NE::selectFirstRecommender()
{
    // Not selectRow: a view that was never laid out finds no column under its edge.
    if (MsRecommenders->rowCount() > 0)
        RecList->selectionModel()->setCurrentIndex(MsRecommenders->index(0, 0), QItemSelectionModel::ClearAndSelect |
                                                                                   QItemSelectionModel::Rows);
}

void TFGuys_NE::filterRecommenders(QLineEdit* box)
{
    MsRecommenders->setPatternFilter(box == RecCode ? u"Guy_Code"_s : u"G_Name"_s, box->text());
    // The first match becomes current after every change of text, so Enter in the box followed by
    // Enter in the list takes it.
    selectFirstRecommender();
}

bool TFGuys_NE::takeRecommender()
{
    // The view shows MsRecommenders directly, with no proxy between, so the view's row number is
    // valid for value(). On false the panel stays open and the fields are untouched.
    const QModelIndex current = RecList->currentIndex();
    if (MsRecommenders->rowCount() == 0 || !current.isValid()) {
        ShowInfoMessage(u"هنوز هيچ شخص يا شرکتي براي مشاهده صورتحسابش ساخته نشده است"_s);
        return false;
    }
    Cx_RecommenderID->setText(MsRecommenders->value(current.row(), u"Guy_Code"_s).toString().trimmed());
    Cx_LName->setText(MsRecommenders->value(current.row(), u"G_Name"_s).toString().trimmed());
    closeRecommenderPanel();
    return true;
}

void TFGuys_NE::closeRecommenderPanel()
{
    RecommenderPanel->hide();
    for (QWidget* w : std::as_const(m_disabledByPanel))
        w->setEnabled(true);
    m_disabledByPanel.clear();
    // Focus moves last because a widget inside a disabled parent cannot receive it.
    Cx_RecommenderID->setFocus();
}

// Returns true when the key has been dealt with and false when the widget should handle it
// normally.
bool TFGuys_NE::recommenderKey(QObject* watched, int key)
{
    if (watched == RecList) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            takeRecommender();
            return true;
        }
        if (key == Qt::Key_F6) {
            RecName->setFocus();
            return true;
        }
        return false;
    }
    // For a watched object that is not a line edit the cast gives null, which matches neither box.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != RecName && box != RecCode)
        return false;
    switch (key) {
    case Qt::Key_Delete:
        // Delete empties the whole box instead of removing one character, which brings back the
        // unfiltered rows through textChanged.
        box->clear();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RecList->setFocus();
        return true;
    // Down walks from name to code to list. Up goes back from code to name, and in the name box it
    // is consumed without effect.
    case Qt::Key_Down:
        (box == RecName ? static_cast<QWidget*>(RecCode) : RecList)->setFocus();
        return true;
    case Qt::Key_Up:
        if (box == RecCode)
            RecName->setFocus();
        return true;
    default:
        return false;
    }
}

} // namespace parties
