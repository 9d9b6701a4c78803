/*
 * Builds a right-to-left dialog with a filter row above a grid and, once a subclass calls for it,
 * a row of buttons below. The keys F2, F3 and F4 and the matching buttons end in the same three
 * virtual handlers, which the subclass implements. Text typed in a filter box goes straight to the
 * grid's filter. Export is handed to a named operation of the form registry, so no file format is
 * known here.
 */
#include "GoodsListForm.h"

#include "core/ui/FormRegistry.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace goods
{

GoodsListForm::GoodsListForm(QWidget* parent, const QString& objectName, const QString& caption)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setLayoutDirection(Qt::RightToLeft);
    m_layout = new QVBoxLayout(this);
    m_filters = new QHBoxLayout;
    m_layout->addLayout(m_filters);
    Grid = new GoodsGrid(this);
    Grid->setObjectName(u"Grid"_s);
    m_layout->addWidget(Grid, 1);
    // The pointers name pure virtual methods; a call through them still dispatches to the
    // subclass's override.
    const std::pair<QKeySequence, void (GoodsListForm::*)()> keys[] = {
        {QKeySequence(Qt::Key_F2), &GoodsListForm::NewClick},
        {QKeySequence(Qt::Key_F3), &GoodsListForm::DeleteClick},
        {QKeySequence(Qt::Key_F4), &GoodsListForm::EditClick},
    };
    for (const auto& [key, handler] : keys) {
        auto* s = new QShortcut(key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        // The init-capture copies the member pointer, because the local array is gone by the time
        // a key is pressed.
        connect(s, &QShortcut::activated, this, [this, h = handler] { (this->*h)(); });
    }
}

QLineEdit* GoodsListForm::addFilterBox(const QString& name, const QString& caption, const QString& field,
                                       int maxLength)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    // With 0 or less the box keeps QLineEdit's own limit.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    // Marks the box for eventFilter, which ignores line edits without this property.
    box->setProperty("filterField", field);
    box->installEventFilter(this);
    m_filters->addWidget(new QLabel(caption, this));
    m_filters->addWidget(box);
    // Each box replaces the filter of the others.
    connect(box, &QLineEdit::textChanged, this,
            [this, field](const QString& text) { Grid->setFilter(field, text); });
    return box;
}

// Returning true consumes the key. Otherwise Enter would travel on to QDialog, which may click its
// default button, and Delete would remove just one character. Clearing a box that holds text emits
// textChanged, so the grid's filter follows.
bool GoodsListForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress && box->property("filterField").isValid()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            Grid->setFocus();
            return true;
        }
        if (key == Qt::Key_Delete) {
            box->clear();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Call it from the subclass after the base constructor: the row is appended to the layout, so it
// lands below the filters and the grid.
void GoodsListForm::addButtons(const QString& newCaption, const QString& deleteCaption,
                               const QString& editCaption, const QString& printCaption,
                               const QString& backCaption)
{
    auto* row = new QHBoxLayout;
    auto make = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        row->addWidget(b);
        return b;
    };
    connect(make(u"BtnNew"_s, newCaption), &QPushButton::clicked, this, &GoodsListForm::NewClick);
    connect(make(u"BtnDelete"_s, deleteCaption), &QPushButton::clicked, this, &GoodsListForm::DeleteClick);
    connect(make(u"BtnEdit"_s, editCaption), &QPushButton::clicked, this, &GoodsListForm::EditClick);
    make(u"BtnPrint"_s, printCaption);
    auto* exportButton = make(u"BtnExport"_s, u"استخراج داده ها"_s);
    auto* menu = new QMenu(exportButton);
    for (const QString& kind : {u"Excel"_s, u"Html"_s, u"Text"_s, u"Xml"_s})
        menu->addAction(kind + u" استخراج به فايل"_s, this, [this, kind] { exportClick(kind); });
    exportButton->setMenu(menu);
    connect(make(u"BtnBack"_s, backCaption), &QPushButton::clicked, this, &QDialog::reject);
    m_layout->addLayout(row);
}

// The file name is read at the click, so a subclass may set m_exportFileName at any time before
// that. The grid travels as a QObject pointer inside the QVariant.
void GoodsListForm::exportClick(const QString& kind)
{
    // The grid exporter belongs to the data core; it publishes itself as an operation.
    CallFormOperation(u"ExportGridToFile"_s,
                      {QVariant::fromValue(static_cast<QObject*>(Grid)), kind, m_exportFileName});
}

} // namespace goods
