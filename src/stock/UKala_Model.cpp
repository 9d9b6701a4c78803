/*
 * Runs the dialog that assigns models to an item and takes them away again. Selected_KCode and
 * Sazandeh_Code are the state its methods share: the opener or the goods list fills them,
 * reloadModels turns them into the two model lists, and the actions send the item code to the
 * server. In the all-goods mode control runs from the maker filter to the goods list and from its
 * current row to the model lists. In the one-item mode the goods panel is hidden and both codes
 * must be set before the form is shown. Changes go to the server one model per call, and the lists
 * are read again after a success or a batch.
 */
#include "UKala_Model.h"

#include "UModel_NE.h"

#include "core/access/UAccess.h"
#include "core/data/ServerCall.h"
#include "core/data/UDM1.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
#include "core/ui/ModalRunner.h"
#include "server/core/Visibility.h"
#include "server/stock/ModelProcedures.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace stock
{

namespace
{

// Both the object name of the dialog and the form name handed to its server calls.
const QString kKalaModelForm = u"TFKala_Model"_s;

// Each change of the text sets the grid's filter on this one field. The grid is the context object
// of the connection, so the lambda stops being called once the grid is destroyed.
QLineEdit* searchBox(QWidget* parent, StockGrid* grid, const QString& field)
{
    auto* box = new QLineEdit(parent);
    QObject::connect(box, &QLineEdit::textChanged, grid,
                     [grid, field](const QString& t) { grid->setFilter(field, t); });
    return box;
}

} // namespace

TFKala_Model::TFKala_Model(QWidget* parent) : QDialog(parent)
{
    setObjectName(kKalaModelForm);
    setWindowTitle(u"تعيين طرح هاي کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* item = new QHBoxLayout;
    item->addWidget(new QLabel(u"کد کالا :"_s, this));
    LbKalaCode = new QLabel(this);
    item->addWidget(LbKalaCode);
    item->addWidget(new QLabel(u"نام کالا :"_s, this));
    LbKalaName = new QLabel(this);
    item->addWidget(LbKalaName, 1);
    layout->addLayout(item);

    GoodsPanel = new QWidget(this);
    auto* goods = new QVBoxLayout(GoodsPanel);
    auto* choose = new QGroupBox(u"   انتخاب  "_s, GoodsPanel);
    auto* radios = new QHBoxLayout(choose);
    RbAllGoods = new QRadioButton(u"همه کالا ها"_s, choose);
    RbMakerGoods = new QRadioButton(u"کالا هاي مربوط به سازنده"_s, choose);
    RbAllGoods->setChecked(true);
    radios->addWidget(RbAllGoods);
    radios->addWidget(RbMakerGoods);
    goods->addWidget(choose);
    // The maker's code M_Code is no column here, but the current row is asked for it, so the query
    // of reloadGoods has to keep selecting it.
    GoodsGrid = new StockGrid(
        {{u"K_Code"_s, u"کد کالا"_s}, {u"K_Name1"_s, u"نام کالا"_s}, {u"SZ_Name"_s, u"سازنده"_s}},
        GoodsPanel);
    GoodsGrid->setObjectName(u"GoodsGrid"_s);
    EdGoodsSearch = searchBox(GoodsPanel, GoodsGrid, u"K_Name1"_s);
    goods->addWidget(EdGoodsSearch);
    goods->addWidget(GoodsGrid, 1);
    layout->addWidget(GoodsPanel, 1);

    auto* makerRow = new QHBoxLayout;
    makerRow->addWidget(new QLabel(u"سازنده :"_s, this));
    LookupSazandeh = new QComboBox(this);
    LookupSazandeh->setObjectName(u"LookupSazandeh"_s);
    // The maker's code is the item data: FormShow finds a maker by it, and reloadGoods and
    // NewModelClick read it back with currentData.
    for (const engine::Row& r :
         yearRows(uR"sql(SELECT SZ_Name, M_Code FROM Sazandeh ORDER BY SZ_Name)sql"_s).rows)
        LookupSazandeh->addItem(r[0].toString(), r[1]);
    // A combo box makes the first item added to it current. Resetting to -1 keeps that maker from
    // counting as chosen.
    LookupSazandeh->setCurrentIndex(-1);
    makerRow->addWidget(LookupSazandeh, 1);
    BtnNewModel = new QPushButton(u"ايجاد طرح كالا براي سازنده"_s, this);
    makerRow->addWidget(BtnNewModel);
    layout->addLayout(makerRow);

    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(u"ليست طرح بندي موجود براي کالا "_s, this));
    AvailableGrid = new StockGrid(
        {{u"Has_Color"_s, u"رنگ بندي"_s}, {u"M_Name"_s, u"نام طرح"_s}, {u"M_Code"_s, u"کد طرح"_s}}, this);
    AvailableGrid->setObjectName(u"AvailableGrid"_s);
    // Several rows can be selected here and in the assigned list; chosenCodes tells that case from
    // a single current row.
    AvailableGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    EdAvailableSearch = searchBox(this, AvailableGrid, u"M_Name"_s);
    left->addWidget(EdAvailableSearch);
    left->addWidget(AvailableGrid, 1);
    auto* addRow = new QHBoxLayout;
    BtnAssign = new QPushButton(u" تخصيص طرح به کالا +"_s, this);
    BtnAssignAll = new QPushButton(u"تخصيص همه طرح ها"_s, this);
    addRow->addWidget(BtnAssign);
    addRow->addWidget(BtnAssignAll);
    left->addLayout(addRow);
    lists->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(u"ليست طرح بندي هاي تعيين شده براي کالا"_s, this));
    AssignedGrid = new StockGrid({{u"Has_Color"_s, u"رنگ بندي"_s},
                                  {u"M_Name"_s, u"نام طرح"_s},
                                  {u"M_Code"_s, u"کد طرح"_s},
                                  {u"Mojodi"_s, u"کل موجودي"_s}},
                                 this);
    AssignedGrid->setObjectName(u"AssignedGrid"_s);
    AssignedGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    EdAssignedSearch = searchBox(this, AssignedGrid, u"M_Name"_s);
    right->addWidget(EdAssignedSearch);
    right->addWidget(AssignedGrid, 1);
    auto* removeRow = new QHBoxLayout;
    BtnRemove = new QPushButton(u" سلب طرح از کالا -"_s, this);
    BtnRemoveAll = new QPushButton(u"سلب همه طرح ها"_s, this);
    removeRow->addWidget(BtnRemove);
    removeRow->addWidget(BtnRemoveAll);
    right->addLayout(removeRow);
    lists->addLayout(right, 1);
    layout->addLayout(lists, 2);
    BtnBack = new QPushButton(u"بازگشت   Esc"_s, this);
    layout->addWidget(BtnBack, 0, Qt::AlignLeft);

    // The signals are connected after the widgets are filled, so presetting the radio button and
    // the maker picker above starts no reload.
    connect(BtnAssign, &QPushButton::clicked, this, &TFKala_Model::AssignClick);
    connect(BtnAssignAll, &QPushButton::clicked, this, &TFKala_Model::AssignAllClick);
    connect(BtnRemove, &QPushButton::clicked, this, &TFKala_Model::RemoveClick);
    connect(BtnRemoveAll, &QPushButton::clicked, this, &TFKala_Model::RemoveAllClick);
    connect(BtnNewModel, &QPushButton::clicked, this, &TFKala_Model::NewModelClick);
    // The result 2 is neither QDialog::Accepted (1) nor QDialog::Rejected (0).
    connect(BtnBack, &QPushButton::clicked, this, [this] { done(2); });
    // The two radio buttons exclude each other, so this one handler covers both directions. Going
    // back to all goods clears the maker and reads the goods at once. Going to the maker's goods
    // only opens the picker, and the reload waits for the choice made there.
    connect(RbMakerGoods, &QRadioButton::toggled, this, [this](bool makerOnly) {
        LookupSazandeh->setEnabled(makerOnly || KM_FormOption == KM_ShowOneKala);
        if (!makerOnly && KM_FormOption == KM_ShowAllKala) {
            LookupSazandeh->setCurrentIndex(-1);
            reloadGoods();
        } else if (makerOnly && LookupSazandeh->isVisible()) {
            // The list drops down only when the picker is on screen, so setting the radio button
            // before the form is shown opens no popup.
            LookupSazandeh->showPopup();
        }
    });
    // Qt sends activated only for a choice made by the user, so the setCurrentIndex calls in this
    // class do not reload the goods through here.
    connect(LookupSazandeh, &QComboBox::activated, this, [this] {
        if (KM_FormOption == KM_ShowAllKala && RbMakerGoods->isChecked())
            reloadGoods();
    });
    // With the goods list in use its current row decides both shared codes. In the one-item mode
    // they come from the opener and must not be overwritten by the unused grid, hence the early
    // return.
    connect(GoodsGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (KM_FormOption != KM_ShowAllKala)
            return;
        Selected_KCode = GoodsGrid->currentValue(u"K_Code"_s).toString();
        Sazandeh_Code = GoodsGrid->currentValue(u"M_Code"_s).toString();
        reloadModels();
    });
    AvailableGrid->installEventFilter(this);
    AssignedGrid->installEventFilter(this);
    resize(820, 560);
    gridkit::applyCurrentGridStyle(*this);
}

void TFKala_Model::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the dialog appears; the flag keeps a second showing from
    // resetting the codes and lists.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFKala_Model::FormShow()
{
    // Set here as well, so that a direct call before the form is shown is not repeated by
    // showEvent.
    m_shown = true;
    const bool one = KM_FormOption == KM_ShowOneKala;
    GoodsPanel->setVisible(!one);
    if (one) {
        LbKalaCode->setText(Selected_KCode);
        LbKalaName->setText(
            yearScalar(uR"sql(SELECT K_Name1 FROM KalaId WHERE K_Code = :K)sql"_s, {{u"K"_s, Selected_KCode}})
                .toString());
        // findData gives -1 for a maker that is not in the picker, which leaves the picker without
        // a choice.
        LookupSazandeh->setCurrentIndex(LookupSazandeh->findData(Sazandeh_Code));
        // In this mode the picker matters only to NewModelClick. The available models follow
        // Sazandeh_Code, so picking another maker does not change that list.
        LookupSazandeh->setEnabled(true);
        reloadModels();
        AvailableGrid->setFocus();
    } else {
        Selected_KCode.clear();
        Sazandeh_Code.clear();
        LookupSazandeh->setEnabled(false);
        reloadGoods();
        GoodsGrid->setFocus();
    }
}

void TFKala_Model::reloadGoods()
{
    // The goods traded by model that have a maker and that the user may see; a user without a row of
    // Users sees none.
    QString sql = uR"sql(
        SELECT K.K_Code, K.K_Name1, S.SZ_Name, K.M_Code FROM KalaId K JOIN Sazandeh S ON S.M_Code = K.M_Code
        WHERE K.Model_Flag = 1 AND )sql"_s +
                  server::core::visibleListCondition(u"Vi_Kala"_s, u"K.K_Code"_s, true);
    // These values belong to the placeholders of the visibility condition above; the two must be
    // changed together.
    engine::Params p = server::core::visibilityParams(CurrentUserCode);
    if (RbMakerGoods->isChecked()) {
        sql += uR"sql( AND K.M_Code = :Maker)sql"_s;
        p.insert(u"Maker"_s, LookupSazandeh->currentData().toString());
    }
    // The order clause is joined on last because the maker condition may still have extended the
    // WHERE part.
    GoodsGrid->load(yearRows(sql + uR"sql( ORDER BY K.K_Name1)sql"_s, p));
    // Read after the load, so that the codes and both model lists fit the new goods even if
    // loading reported no change of the current row.
    Selected_KCode = GoodsGrid->currentValue(u"K_Code"_s).toString();
    Sazandeh_Code = GoodsGrid->currentValue(u"M_Code"_s).toString();
    reloadModels();
}

void TFKala_Model::reloadModels()
{
    // Without an item both lists are emptied, as the models of the item shown before would
    // otherwise stay on screen.
    if (Selected_KCode.isEmpty()) {
        AvailableGrid->load({});
        AssignedGrid->load({});
        enableButtons();
        return;
    }
    const engine::Params p{{u"K"_s, Selected_KCode}, {u"S"_s, Sazandeh_Code}};
    // A row in Model_Inventory is what makes a model assigned, so a model leaves this list as soon
    // as one exists for the item.
    AvailableGrid->load(yearRows(uR"sql(
        SELECT M.Has_Color, M.M_Name, M.M_Code FROM Model M
        WHERE M.Maker_Code = :S AND NOT EXISTS (SELECT 1 FROM Model_Inventory MI
            WHERE MI.K_Code = :K AND MI.M_Code = M.M_Code)
        ORDER BY M.M_Name)sql"_s,
                                 p));
    // An item and model can have several inventory rows; grouping makes them one line, so stocks
    // of 3 and 5 show as 8. There is no condition on the maker, so an assigned model of another
    // maker is listed too and can be removed.
    AssignedGrid->load(yearRows(uR"sql(
        SELECT M.Has_Color, M.M_Name, MI.M_Code, SUM(MI.Mojodi) AS Mojodi FROM Model_Inventory MI
        JOIN Model M ON M.M_Code = MI.M_Code
        WHERE MI.K_Code = :K GROUP BY M.Has_Color, M.M_Name, MI.M_Code ORDER BY M.M_Name)sql"_s,
                                {{u"K"_s, Selected_KCode}}));
    enableButtons();
}

void TFKala_Model::enableButtons()
{
    BtnAssign->setEnabled(AvailableGrid->shownCount() > 0);
    BtnAssignAll->setEnabled(AvailableGrid->shownCount() > 0);
    BtnRemove->setEnabled(AssignedGrid->shownCount() > 0);
    BtnRemoveAll->setEnabled(AssignedGrid->shownCount() > 0);
}

bool TFKala_Model::itemReady() const
{
    // The four assign and remove actions ask this first, so none of them calls the server with a
    // blank item code.
    if (Selected_KCode.isEmpty() || Sazandeh_Code.isEmpty()) {
        ShowInfoMessage(u"خطا"_s);
        return false;
    }
    return true;
}

// Returns the codes as a list of its own, so the caller no longer depends on the selection while
// it works. A selection of just one row gives way to the current row; with no current row either,
// the list is empty.
QStringList TFKala_Model::chosenCodes(const StockGrid* grid) const
{
    QStringList codes;
    const QList<int> selected = grid->selectedShownRows();
    if (selected.size() > 1) {
        // From the last to the first, as the rows were selected.
        for (auto it = selected.crbegin(); it != selected.crend(); ++it)
            codes << grid->value(*it, u"M_Code"_s).toString();
    } else if (grid->hasCurrent()) {
        codes << grid->currentValue(u"M_Code"_s).toString();
    }
    return codes;
}

bool TFKala_Model::AssignModelToKala(const QString& model, bool showSuccess)
{
    const bool done = callCreateKalaModel(kKalaModelForm, Selected_KCode, model, showSuccess);
    // In a batch the reload is left to the caller: AssignAllClick walks the grid by row number,
    // and a reload here would shift the rows under it.
    if (done && showSuccess)
        reloadModels();
    return done;
}

// Asks first when the item has colours under this model. In a batch the question comes up for each
// such model, and answering no skips that model only.
bool TFKala_Model::RemoveModelFromKala(const QString& model, bool showSuccess)
{
    const qint64 colours =
        yearScalar(uR"sql(SELECT COUNT(*) FROM Color_Model_Inventory WHERE K_Code = :K AND M_Code = :M)sql"_s,
                   {{u"K"_s, Selected_KCode}, {u"M"_s, model}})
            .toLongLong();
    if (colours > 0 &&
        AskMessage(
            u"توجه :\rبه طرح انتخابي رنگ نيز تخصيص داده شده است و با حذف اين طرح بندي از کالا رنگ بندي آن نيز حذف مي شود.\rآيا هنوز هم مايل به ادامه عمليات هستيد؟"_s,
            MsgWarning, MbYesNo) != MrYes)
        return false;
    using namespace server::stock;
    // KalaModelRemoved is the one code taken as success.
    const Refusals<> refusals{
        {{KalaModelInUse, u"اين طرح کالا داراي کارکرد است و شما قادر به حذف ان نيستيد"_s}},
        u"اين طرح کالا داراي کارکرد است و شما قادر به حذف ان نيستيد"_s,
        [](int code) { return code == KalaModelRemoved; }};
    const auto outcome = CallServer({kKalaModelForm,
                                     u"RemoveAssignModel;1"_s,
                                     {{u"K_Code"_s, Selected_KCode}, {u"M_Code"_s, model}},
                                     [](const engine::EngineError&) { return DbDeleteErrorText(); }},
                                    refusals);
    if (!outcome.succeeded()) {
        // An outcome without text fails silently; the caller still gets false.
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return false;
    }
    if (showSuccess) {
        ShowInfoMessage(u"طرح مورد نظر از کالا برداشته شد."_s);
        reloadModels();
    }
    return true;
}

void TFKala_Model::AssignClick()
{
    if (!itemReady())
        return;
    const QStringList codes = chosenCodes(AvailableGrid);
    // A single model reports and reloads by itself inside AssignModelToKala, so the summary below
    // is for batches. The cast to void drops the bool, which a void method cannot return.
    if (codes.size() == 1)
        return void(AssignModelToKala(codes.first(), true));
    for (const QString& code : codes)
        AssignModelToKala(code, false);
    ShowInfoMessage(u"طرح هاي انتخاب شده به کالاي مورد نظر تخصيص داده شد."_s);
    reloadModels();
}

void TFKala_Model::AssignAllClick()
{
    if (!itemReady())
        return;
    // Reading the lists first leaves out models that were assigned elsewhere since the last load.
    reloadModels();
    for (int r = 0; r < AvailableGrid->shownCount(); ++r)
        AssignModelToKala(AvailableGrid->value(r, u"M_Code"_s).toString(), false);
    ShowInfoMessage(u"طرح هاي انتخاب شده به کالاي مورد نظر تخصيص داده شد."_s);
    reloadModels();
}

void TFKala_Model::RemoveClick()
{
    if (!itemReady())
        return;
    const QStringList codes = chosenCodes(AssignedGrid);
    if (codes.size() == 1)
        return void(RemoveModelFromKala(codes.first(), true));
    for (const QString& code : codes)
        RemoveModelFromKala(code, false);
    ShowInfoMessage(u"تخصيص طرح هاي انتخاب شده از کالا حذف شد."_s);
    reloadModels();
}

void TFKala_Model::RemoveAllClick()
{
    if (!itemReady())
        return;
    reloadModels();
    // The codes are copied before the first removal, as a removal may stop at a question box while
    // the grid stays on screen.
    QStringList codes;
    for (int r = 0; r < AssignedGrid->shownCount(); ++r)
        codes << AssignedGrid->value(r, u"M_Code"_s).toString();
    for (const QString& code : codes)
        RemoveModelFromKala(code, false);
    ShowInfoMessage(u"تخصيص طرح هاي انتخاب شده از کالا حذف شد."_s);
    reloadModels();
}

void TFKala_Model::NewModelClick()
{
    if (!CurrentAccess.F_Model.contains(TypeItem::TI_Create))
        return ShowInfoMessage(NoPermissionText());
    const QString maker = LookupSazandeh->currentData().toString();
    // The maker comes from the picker, not from the item. With none chosen the button does
    // nothing.
    if (maker.isEmpty())
        return;
    TFModel_NE dialog(this);
    dialog.setMaker(maker);
    // The server is called only if the dialog ended with 1; a refusal there suppresses the success
    // text as well.
    if (ModalRunner::exec(dialog) == 1 && callNewModel(kKalaModelForm, dialog))
        ShowInfoMessage(u"طرح کالاي جديد به درستي ايجاد شد"_s);
    // The shared model table is refreshed only if it is open, so that other users of it see the
    // new model.
    if (FDM1 && FDM1->TModel && FDM1->TModel->active())
        FDM1->TModel->refresh();
    // The new model appears among the available ones only if its maker is also the maker of the
    // current item.
    reloadModels();
}

bool TFKala_Model::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Plus and minus on the main keyboard lack this modifier and go on to the grid as ordinary
        // keys.
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        if (watched == AvailableGrid && keypad && key->key() == Qt::Key_Plus) {
            AssignClick();
            // Returning true consumes the key, so the grid does not handle it a second time.
            return true;
        }
        if (watched == AssignedGrid && keypad && key->key() == Qt::Key_Minus) {
            RemoveClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace stock
