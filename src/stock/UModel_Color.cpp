#include "UModel_Color.h"

#include "UModel_NE.h"

#include "core/data/ServerCall.h"
#include "core/ui/Dialogs.h"
#include "core/ui/GridKit.h"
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
const QString kModelColorForm = u"TFModel_Color"_s;
}

TFModel_Color::TFModel_Color(QWidget* parent) : QDialog(parent)
{
    setObjectName(kModelColorForm);
    setWindowTitle(u"تخصيص رنگ به طرح کالا"_s);
    setLayoutDirection(Qt::RightToLeft);
    auto* layout = new QVBoxLayout(this);
    auto* choose = new QGroupBox(u"   انتخاب  "_s, this);
    auto* radios = new QHBoxLayout(choose);
    RbAllModels = new QRadioButton(u"همه طرح ها"_s, choose);
    RbMakerModels = new QRadioButton(u"طرح هاي مربوط به سازنده"_s, choose);
    RbAllModels->setChecked(true);
    radios->addWidget(RbAllModels);
    radios->addWidget(RbMakerModels);
    LookupSazandeh = new QComboBox(choose);
    for (const engine::Row& r :
         yearRows(uR"sql(SELECT SZ_Name, M_Code FROM Sazandeh ORDER BY SZ_Name)sql"_s).rows)
        LookupSazandeh->addItem(r[0].toString(), r[1]);
    LookupSazandeh->setCurrentIndex(-1);
    LookupSazandeh->setEnabled(false);
    radios->addWidget(LookupSazandeh, 1);
    layout->addWidget(choose);
    EdSearch = new QLineEdit(this);
    layout->addWidget(EdSearch);
    ModelGrid = new StockGrid(
        {{u"M_Code"_s, u"کد طرح"_s}, {u"M_Name"_s, u"نام طرح"_s}, {u"M_Desc"_s, u"توضيحات"_s}}, this);
    ModelGrid->setObjectName(u"ModelGrid"_s);
    layout->addWidget(ModelGrid, 1);
    auto* lists = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(u"ليست رنگ هاي موجود براي طرح :"_s, this));
    FreeColorGrid = new StockGrid({{u"C_Code"_s, u"کد رنگ"_s}, {u"C_Name"_s, u"نام رنگ"_s}}, this);
    FreeColorGrid->setObjectName(u"FreeColorGrid"_s);
    left->addWidget(FreeColorGrid, 1);
    BtnAssign = new QPushButton(u" تخصيص رنگ به طرح +"_s, this);
    left->addWidget(BtnAssign);
    lists->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(u"ليست رنگهاي انتخاب شده براي طرح :"_s, this));
    ChosenColorGrid = new StockGrid({{u"C_Code"_s, u"کد رنگ"_s}, {u"C_Name"_s, u"نام رنگ"_s}}, this);
    ChosenColorGrid->setObjectName(u"ChosenColorGrid"_s);
    right->addWidget(ChosenColorGrid, 1);
    BtnRemove = new QPushButton(u" سلب رنگ از طرح -"_s, this);
    right->addWidget(BtnRemove);
    lists->addLayout(right, 1);
    layout->addLayout(lists, 1);
    BtnBack = new QPushButton(u"بازگشت"_s, this);
    layout->addWidget(BtnBack, 0, Qt::AlignLeft);

    connect(RbMakerModels, &QRadioButton::toggled, this, [this](bool makerOnly) {
        LookupSazandeh->setEnabled(makerOnly);
        if (!makerOnly)
            LookupSazandeh->setCurrentIndex(-1);
        reloadModels();
        if (makerOnly && LookupSazandeh->isVisible())
            LookupSazandeh->showPopup();
    });
    connect(LookupSazandeh, &QComboBox::activated, this, [this] {
        reloadModels();
        if (ModelGrid->shownCount() > 0)
            ModelGrid->setFocus();
    });
    connect(EdSearch, &QLineEdit::textEdited, this,
            [this](const QString& t) { ModelGrid->locatePrefix(u"M_Name"_s, t); });
    connect(EdSearch, &QLineEdit::returnPressed, ModelGrid, qOverload<>(&QWidget::setFocus));
    connect(ModelGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFModel_Color::reloadColors);
    connect(BtnAssign, &QPushButton::clicked, this, &TFModel_Color::AssignClick);
    connect(BtnRemove, &QPushButton::clicked, this, &TFModel_Color::RemoveClick);
    connect(BtnBack, &QPushButton::clicked, this, [this] { done(2); });
    FreeColorGrid->installEventFilter(this);
    ChosenColorGrid->installEventFilter(this);
    resize(720, 560);
    gridkit::applyCurrentGridStyle(*this);
    reloadModels();
}

void TFModel_Color::reloadModels()
{
    QString sql = uR"sql(SELECT M_Code, M_Name, M_Desc, Maker_Code FROM Model WHERE Has_Color = 1)sql"_s;
    engine::Params p;
    if (RbMakerModels->isChecked()) {
        sql += uR"sql( AND Maker_Code = :Maker)sql"_s;
        p.insert(u"Maker"_s, LookupSazandeh->currentData().toString());
    }
    ModelGrid->load(yearRows(sql + uR"sql( ORDER BY M_Name)sql"_s, p));
    reloadColors();
}

void TFModel_Color::reloadColors()
{
    const QString model = ModelGrid->currentValue(u"M_Code"_s).toString();
    if (model.isEmpty()) {
        FreeColorGrid->load({});
        ChosenColorGrid->load({});
        return;
    }
    FreeColorGrid->load(yearRows(uR"sql(
        SELECT C.C_Code, C.C_Name FROM Color C WHERE NOT EXISTS (SELECT 1 FROM Color_Model_Inventory CM
            WHERE CM.M_Code = :M AND CM.C_Code = C.C_Code) ORDER BY C.C_Name)sql"_s,
                                 {{u"M"_s, model}}));
    ChosenColorGrid->load(yearRows(uR"sql(
        SELECT DISTINCT C.C_Code, C.C_Name FROM Color_Model_Inventory CM JOIN Color C ON C.C_Code = CM.C_Code
        WHERE CM.M_Code = :M ORDER BY C.C_Name)sql"_s,
                                   {{u"M"_s, model}}));
}

void TFModel_Color::AssignClick()
{
    const QString model = ModelGrid->currentValue(u"M_Code"_s).toString();
    const QString color = FreeColorGrid->currentValue(u"C_Code"_s).toString();
    if (model.isEmpty() || color.isEmpty())
        return;
    if (callCreateModelColor(kModelColorForm, model, color, u"انجام شد."_s))
        reloadColors();
}

void TFModel_Color::RemoveClick()
{
    const QString model = ModelGrid->currentValue(u"M_Code"_s).toString();
    const QString color = ChosenColorGrid->currentValue(u"C_Code"_s).toString();
    if (model.isEmpty() || color.isEmpty())
        return;
    using namespace server::stock;
    const QString inUse = u"رنگ مورد نظر داراي کارکرد است و شما قادر به حذف ان نيستيد"_s;
    const auto outcome =
        CallServer({kModelColorForm,
                    u"RemoveAssignColorFromModel;1"_s,
                    {{u"M_Code"_s, model}, {u"C_Code"_s, color}},
                    [](const engine::EngineError&) { return DbDeleteErrorText(); }},
                   Refusals<>{{}, inUse, [](int code) { return code == ModelColorRemoved; }});
    if (!outcome.succeeded()) {
        if (!outcome.text.isEmpty())
            ShowInfoMessage(outcome.text);
        return;
    }
    ShowInfoMessage(u"حذف شد."_s);
    reloadColors();
}

bool TFModel_Color::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        if (watched == FreeColorGrid && keypad && key->key() == Qt::Key_Plus) {
            AssignClick();
            return true;
        }
        if (watched == ChosenColorGrid && keypad && key->key() == Qt::Key_Minus) {
            RemoveClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace stock
