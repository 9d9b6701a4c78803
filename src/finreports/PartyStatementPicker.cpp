/*
 * Lets the user find one party and hands its details on through a signal. The kind, buyer kind and
 * group choices go into the SQL, whose answer is kept in m_all; the name, code and mobile boxes
 * then narrow that set into m_rows, which the grid shows. So a changed choice means a new query
 * through reopen, while typing only runs applyFilters. The groups and the parties must be loaded
 * with openGroups and reopen before the panel is of use, as the constructor queries nothing.
 * Choosing ends in the chosen signal, and leaving, or choosing from an empty list, in back.
 */
#include "PartyStatementPicker.h"

#include "core/data/CardReader.h"
#include "core/data/ItemListFilter.h"
#include "core/data/TMSConnection.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "server/core/Visibility.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace finreports
{

QString partyKindText(int gKind)
{
    switch (gKind) {
    case 0:
        return u"خريدار"_s;
    case 1:
        return u"فروشنده"_s;
    case 2:
        return u"خريدار / فروشنده"_s;
    case 3:
        return u"همکار"_s;
    default:
        return {};
    }
}

TPartyStatementPicker::TPartyStatementPicker(TMSConnection* connection, const QString& userCode,
                                             QWidget* parent)
    : QFrame(parent), m_connection(connection), m_userCode(userCode)
{
    setObjectName(u"PGuys"_s);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* root = new QVBoxLayout(this);
    root->addWidget(new QLabel(u"انتخاب شخص"_s, this));

    auto* kinds = new QHBoxLayout;
    RzRadioGroup1 = new QButtonGroup(this);
    // The button ids follow the order of the captions and must match PickerPartyKind, because
    // listStatement casts the checked id to that enum.
    int id = 0;
    for (const QString& caption : {u"&خريــــدار"_s, u"&فروشنده"_s, u"&هــمه"_s, u"ه&مکار"_s}) {
        auto* b = new QRadioButton(caption, this);
        RzRadioGroup1->addButton(b, id++);
        kinds->addWidget(b);
    }
    RzRadioGroup1->button(int(PickerPartyKind::All))->setChecked(true);
    Rz_Buyer = new QButtonGroup(this);
    // These ids likewise match PickerBuyerKind: 0 any, 1 wholesale, 2 retail.
    id = 0;
    for (const QString& caption : {u"همــه"_s, u"خریــدار عمــده"_s, u"خریــدار خــرده"_s}) {
        auto* b = new QRadioButton(caption, this);
        Rz_Buyer->addButton(b, id++);
        kinds->addWidget(b);
    }
    Rz_Buyer->button(0)->setChecked(true);
    root->addLayout(kinds);

    auto* boxes = new QGridLayout;
    CxGroup = new QComboBox(this);
    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit2 = new QLineEdit(this);
    cxTextEdit2->setLayoutDirection(Qt::LeftToRight);
    CxMobile = new QLineEdit(this);
    boxes->addWidget(new QLabel(u"گروه :"_s, this), 0, 0);
    boxes->addWidget(CxGroup, 0, 1);
    boxes->addWidget(new QLabel(u" نام شرکت (F6) :"_s, this), 1, 0);
    boxes->addWidget(cxTextEdit1, 1, 1);
    boxes->addWidget(new QLabel(u"کد شرکت : "_s, this), 2, 0);
    boxes->addWidget(cxTextEdit2, 2, 1);
    boxes->addWidget(new QLabel(u"موبایل :"_s, this), 3, 0);
    boxes->addWidget(CxMobile, 3, 1);
    root->addLayout(boxes);

    // The grid has columns for these six fields only; the rows carry everything listStatement
    // selects, which choose and readCard read by field name.
    m_rows = new ReportRows({{u"Guy_Code"_s, u"کد شخص "_s, ReportRows::Kind::Code},
                             {u"G_Name"_s, u"نام شخص / شرکت"_s},
                             {u"GyuKind"_s, u"نوع"_s},
                             {u"mobile"_s, u"ش.همراه"_s},
                             {u"Tel"_s, u"تلفن"_s},
                             {u"Addr"_s, u"آدرس"_s}},
                            this);
    Grid1 = new QTableView(this);
    Grid1->setModel(m_rows);
    gridkit::setColumnKeys(*Grid1, m_rows->fields());
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->verticalHeader()->hide();
    Grid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The phone column is hidden, yet choose still takes its value from the row.
    gridkit::setColumnShown(*Grid1, u"Tel"_s, false);
    root->addWidget(Grid1, 1);

    auto* buttons = new QHBoxLayout;
    dxButton6 = new QPushButton(u"انتخاب"_s, this);
    dxButton5 = new QPushButton(u"بازگشت"_s, this);
    Sp_RFID = new QPushButton(u"خواندن از  RFID"_s, this);
    buttons->addWidget(dxButton6);
    buttons->addWidget(dxButton5);
    buttons->addWidget(Sp_RFID);
    root->addLayout(buttons);
    resize(620, 460);
    hide();

    // The connections come after the widgets have their first values, so building the panel starts
    // no query. idClicked reports clicks by the user and not setChecked, which is why
    // prepareForChoice calls kindChanged itself.
    connect(RzRadioGroup1, &QButtonGroup::idClicked, this, [this] { kindChanged(); });
    connect(Rz_Buyer, &QButtonGroup::idClicked, this, [this] { kindChanged(); });
    // Unlike idClicked, this signal also comes when code changes the index, so code that fills the
    // box must block it.
    connect(CxGroup, &QComboBox::currentIndexChanged, this, [this] { kindChanged(); });
    for (QLineEdit* box : {cxTextEdit1, cxTextEdit2, CxMobile}) {
        connect(box, &QLineEdit::textChanged, this, [this] { applyFilters(); });
        // The boxes and the grid share one event filter, which moves the focus between them by
        // keyboard.
        box->installEventFilter(this);
    }
    Grid1->installEventFilter(this);
    connect(dxButton6, &QPushButton::clicked, this, [this] { choose(); });
    connect(Grid1, &QTableView::doubleClicked, this, [this] { choose(); });
    connect(dxButton5, &QPushButton::clicked, this, [this] { emit back(); });
    connect(Sp_RFID, &QPushButton::clicked, this, [this] { readCard(); });
}

void TPartyStatementPicker::openGroups()
{
    const engine::ResultSet groups = m_connection->engineConnection().query(uR"sql(
        SELECT GG_Id, GG_Name FROM Guy_Group WHERE GG_IsPriceGroup = 0 AND GGP_Id <> 0 ORDER BY GG_Name)sql"_s);
    // Clearing the box and adding its first item both move the current index, and without the
    // blocker each move would query the parties again.
    const QSignalBlocker block(CxGroup);
    CxGroup->clear();
    // The invalid value of the first item is what listStatement recognises as no group.
    CxGroup->addItem(QString(), QVariant());
    for (const engine::Row& g : groups.rows)
        CxGroup->addItem(g[1].toString(), g[0]);
}

QString TPartyStatementPicker::listStatement(engine::Params& params) const
{
    // The conditions are the program's fixed texts; the group is a bound value.
    QString sql = uR"sql(
        SELECT G.Guy_Code, G.G_Kind, G.G_Name, G.Addr, G.Tel, G.Note, G.mobile, G.G_Credit, G.GurantName,
               G.GurantTel, G.GurantMobile, G.GurantAddr, G.GurantDesc, G.Print_Title, G.G_RFIDCode
        FROM Guys G WHERE G.G_Active = 1 AND )sql"_s +
                  server::core::visibleListCondition(u"Vi_Guys"_s, u"G.Guy_Code"_s, true);
    // The buyer kind is read only in the buyer case, so a choice left in its disabled buttons has
    // no effect on the other kinds.
    switch (PickerPartyKind(RzRadioGroup1->checkedId())) {
    case PickerPartyKind::Buyer:
        // Kind 2 is both buyer and seller, so such a party appears under either choice.
        sql += u" AND G.G_Kind IN (0, 2)"_s;
        if (Rz_Buyer->checkedId() == int(PickerBuyerKind::Wholesale))
            sql += u" AND G.BuyerKind = 'M'"_s;
        else if (Rz_Buyer->checkedId() == int(PickerBuyerKind::Retail))
            sql += u" AND G.BuyerKind = 'S'"_s;
        break;
    case PickerPartyKind::Seller:
        sql += u" AND G.G_Kind IN (1, 2)"_s;
        break;
    case PickerPartyKind::All:
        sql += u" AND G.G_Kind IN (0, 1, 2)"_s;
        break;
    case PickerPartyKind::Colleague:
        sql += u" AND G.G_Kind = 2"_s;
        break;
    }
    const QVariant group = CxGroup->currentData();
    // The parameter is added only together with the condition that names it, so the caller must
    // run the text with the same params object.
    if (!group.isNull()) {
        sql += u" AND G.Guy_Code IN (SELECT M.Guy_Code FROM Guy_Group_Member M WHERE M.GG_ID = :GG_ID)"_s;
        params.insert(u"GG_ID"_s, group);
    }
    // The code settles the order among parties of the same name, so the list comes out the same
    // way at each query.
    return sql + u" ORDER BY G.G_Name, G.Guy_Code"_s;
}

void TPartyStatementPicker::reopen()
{
    engine::Params params;
    const QString sql = listStatement(params);
    // The visibility condition in the statement needs the user's values, which visibilityParams
    // supplies together with the group.
    engine::ResultSet read =
        m_connection->engineConnection().query(sql, server::core::visibilityParams(m_userCode, params));
    // The kind's text is not in the database answer: the column name and one value for each row
    // are appended together, so every row stays as long as the column list.
    read.columns << u"GyuKind"_s;
    const int kind = read.columnIndex(u"G_Kind"_s);
    for (engine::Row& row : read.rows)
        row << partyKindText(row[kind].toInt());
    // The full answer is kept aside, so emptying a filter box brings rows back without another
    // query.
    m_all = std::move(read);
    applyFilters();
}

void TPartyStatementPicker::kindChanged()
{
    const bool buyers = RzRadioGroup1->checkedId() == int(PickerPartyKind::Buyer);
    // The buttons are disabled but keep their checked state, so going back to buyers restores the
    // earlier buyer kind.
    for (QAbstractButton* b : Rz_Buyer->buttons())
        b->setEnabled(buyers);
    reopen();
    cxTextEdit1->setFocus();
}

void TPartyStatementPicker::applyFilters()
{
    engine::ResultSet kept;
    kept.columns = m_all.columns;
    // The filters add up: the code filter works on what the name words left, and the mobile filter
    // on what both left. Each call starts again from m_all, so the result does not depend on the
    // order of typing.
    for (const int r : wordFilterRows(m_all, u"G_Name"_s, cxTextEdit1->text()))
        kept.rows << m_all.rows[r];
    if (!cxTextEdit2->text().trimmed().isEmpty())
        kept = rowsWithNameLike(kept, u"Guy_Code"_s, cxTextEdit2->text().trimmed());
    if (!CxMobile->text().trimmed().isEmpty())
        kept = rowsWithNameLike(kept, u"mobile"_s, CxMobile->text().trimmed());
    m_rows->setRows(std::move(kept));
    // The first row becomes current after each filtering, so the user can choose at once; with no
    // rows left, choose gives its message.
    if (m_rows->rowCount() > 0)
        Grid1->setCurrentIndex(m_rows->index(0, 0));
}

void TPartyStatementPicker::prepareForChoice(const QString& defaultBuyerKind)
{
    for (QLineEdit* box : {cxTextEdit1, cxTextEdit2}) {
        // Without the blocker each cleared box would filter the list by itself; one pass below
        // covers both. The mobile box, the group and the party kind keep their values.
        const QSignalBlocker block(box);
        box->clear();
    }
    // "A" gives 0 and "M" gives 1; any other text, an empty one included, gives 2, retail.
    const int buyer = defaultBuyerKind == u"A"_s ? 0 : (defaultBuyerKind == u"M"_s ? 1 : 2);
    // A different buyer kind needs a new query, and kindChanged ends in applyFilters as well. When
    // it is unchanged the loaded rows are only filtered again, so reopen must have run at some
    // time before.
    if (Rz_Buyer->checkedId() != buyer) {
        Rz_Buyer->button(buyer)->setChecked(true);
        kindChanged();
    } else {
        applyFilters();
    }
    cxTextEdit1->setFocus();
}

bool TPartyStatementPicker::locate(const QString& code)
{
    // Only the rows that passed the filters are searched, so a party they hide is reported as not
    // found. Both codes are trimmed, so padding in the stored code does not matter.
    for (int r = 0; r < m_rows->rowCount(); ++r)
        if (m_rows->value(r, u"Guy_Code"_s).toString().trimmed() == code.trimmed()) {
            Grid1->setCurrentIndex(m_rows->index(r, 0));
            return true;
        }
    return false;
}

void TPartyStatementPicker::readCard()
{
    const std::optional<QString> read = CardIdForSearch();
    // No card value, or an empty one, ends the search without a message; only an id that matches
    // no shown row is refused below.
    if (!read || read->isEmpty())
        return;
    const QString& id = *read;
    for (int r = 0; r < m_rows->rowCount(); ++r)
        if (m_rows->value(r, u"G_RFIDCode"_s).toString().trimmed() == id) {
            Grid1->setCurrentIndex(m_rows->index(r, 0));
            Grid1->setFocus();
            return;
        }
    ShowInfoMessage(u"کارت نامعتبر است"_s);
}

bool TPartyStatementPicker::choose()
{
    const QModelIndex current = Grid1->currentIndex();
    // Rows without a current one are treated like an empty list: the message, then back, so the
    // panel is left in either case.
    if (m_rows->rowCount() == 0 || !current.isValid()) {
        ShowInfoMessage(u"هنوز هيچ شخص يا شرکتي براي مشاهده صورتحسابش ساخته نشده است"_s);
        emit back();
        return false;
    }
    const int r = current.row();
    const auto text = [this, r](const char* field) {
        return m_rows->value(r, QString::fromLatin1(field)).toString();
    };
    ChosenParty p;
    p.code = text("Guy_Code").trimmed();
    p.name = text("G_Name");
    // The credit arrives as the raw integer of a Currency, so fromRaw takes it without scaling.
    p.credit = Currency::fromRaw(m_rows->value(r, u"G_Credit"_s).toLongLong());
    p.tel = text("Tel");
    p.mobile = text("mobile");
    p.printTitle = text("Print_Title");
    p.note = text("Note");
    p.guarantorName = text("GurantName");
    p.guarantorTel = text("GurantTel");
    p.guarantorMobile = text("GurantMobile");
    p.guarantorAddress = text("GurantAddr");
    p.guarantorNote = text("GurantDesc");
    // The address is read again by the code: the list may have been loaded before an edit.
    const engine::ResultSet addr = m_connection->engineConnection().query(
        uR"sql(SELECT Addr FROM Guys WHERE Guy_Code = :Code)sql"_s, {{u"Code"_s, p.code}});
    // If the party's row is gone by now, the address from the list is used. Either one is cut to
    // its first 70 characters.
    p.address = addr.isEmpty() ? text("Addr").left(70) : addr.rows[0][0].toString().left(70);
    emit chosen(p);
    return true;
}

void TPartyStatementPicker::toggleAddress()
{
    const int column = m_rows->fields().indexOf(u"Addr"_s);
    // The column's hidden state is passed as the new shown state, which flips it: hidden gives
    // true and shows it.
    gridkit::setColumnShown(*Grid1, u"Addr"_s, Grid1->isColumnHidden(column));
}

bool TPartyStatementPicker::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses are handled. A key that is used here returns true and goes no further; the
    // rest pass to the base class.
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Tested before the widgets are told apart, so F7 works from the grid and from each box.
    if (key == Qt::Key_F7) {
        toggleAddress();
        return true;
    }
    if (watched == Grid1) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            return true;
        }
        // F6 in the grid leads to the name box, where F6 reads a card, so pressing it twice from
        // the grid does both.
        if (key == Qt::Key_F6) {
            cxTextEdit1->setFocus();
            return true;
        }
        return QFrame::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QFrame::eventFilter(watched, event);
    // Enter leads from any box to the grid. Down does so too, except in the name box, where it
    // goes to the code box first.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Down && box != cxTextEdit1)) {
        Grid1->setFocus();
        return true;
    }
    if (key == Qt::Key_Down && box == cxTextEdit1) {
        cxTextEdit2->setFocus();
        return true;
    }
    // Up returns from the code or mobile box straight to the name box; in the name box itself it
    // is left to the default handling.
    if (key == Qt::Key_Up && box != cxTextEdit1) {
        cxTextEdit1->setFocus();
        return true;
    }
    if (key == Qt::Key_F6 && box == cxTextEdit1) {
        readCard();
        return true;
    }
    // Delete empties the whole box instead of one character, and the textChanged signal then
    // filters the list again.
    if (key == Qt::Key_Delete) {
        box->clear();
        return true;
    }
    // Escape leaves the panel from the boxes only; the grid's branch above has already returned.
    if (key == Qt::Key_Escape) {
        emit back();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace finreports
