#pragma once

#include "GoodsCommon.h"

#include "server/goods/LabelModel.h"

#include <QLineEdit>

class QPushButton;

namespace goods
{

// A length or count box of the page model dialog: a value outside its range is refused as it is left
// ("مقدار وارد شده خارج از رنچ تعيين شده مي باشد") and the box then holds 100. The minus key types
// nothing in a box that takes no negative value.
class LabelRangeEdit : public QLineEdit
{
    Q_OBJECT
public:
    LabelRangeEdit(QWidget* parent, const QString& name, double minimum, double maximum, bool minusKey);

    double value() const; // an empty box is 0
    void setValue(double v);
    // The range check run when the box is left; false when it refused the value.
    bool checkRange();

    static QString rangeText();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    double m_minimum;
    double m_maximum;
    bool m_minusKey;
};

// The label-sheet page model dialog: the geometry of a sheet and the fonts of a label, checked in order
// at confirmation. It stores nothing; the opener fills it with setModel and reads model() after 1.
class TF_PrintLabel_NE : public EntryDialog
{
    Q_OBJECT
public:
    explicit TF_PrintLabel_NE(QWidget* parent = nullptr);

    void confirmClick() override;
    void setModel(const server::goods::LabelModel& model);
    server::goods::LabelModel model() const;
    // The message of a failed check and the box it focuses.
    static QString checkText(server::goods::LabelModelCheck check);
    QWidget* checkFocus(server::goods::LabelModelCheck check) const;

    QLineEdit* name = nullptr;
    LabelRangeEdit* H_Page = nullptr;
    LabelRangeEdit* W_Page = nullptr;
    LabelRangeEdit* Num_Row = nullptr;
    LabelRangeEdit* Dis_Row = nullptr;
    LabelRangeEdit* Dis_Col = nullptr;
    LabelRangeEdit* H_Label = nullptr;
    LabelRangeEdit* W_Label = nullptr;
    LabelRangeEdit* T_Label = nullptr;
    LabelRangeEdit* L_Label = nullptr;
    QLineEdit* KFont = nullptr;
    QLineEdit* KSize = nullptr;
    QLineEdit* FBlabel = nullptr;
    QLineEdit* SBLabel = nullptr;
    QLineEdit* FPlabel = nullptr;
    QLineEdit* SPLabel = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // The font dialog of a name box (name and size) or of a size box (size only); the last font chosen
    // is offered again.
    void chooseFont(QLineEdit* nameBox, QLineEdit* sizeBox);

protected:
    QString closeCheckText() const override { return name->text(); }
    int escapeResult() const override { return 3; }

private:
    QFont m_lastFont;
};

} // namespace goods
