#pragma once

// The designer's property panel: the selected object's or band's properties, each edit one change of
// the document. The expression button offers what an [expression] may name: the fields of the bound
// datasets, the variables and the registered functions.

#include "DesignDocument.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;

namespace report
{

// What the expression pick list offers: "[Dataset."Field"]", "[Variable]", "[Function()]".
struct ExpressionChoices {
    QStringList fields;
    QStringList variables;
    QStringList functions;
};

class DesignProperties : public QWidget
{
    Q_OBJECT
public:
    DesignProperties(DesignDocument& document, QWidget* parent = nullptr);

    void setChoices(ExpressionChoices choices) { m_choices = std::move(choices); }
    const ExpressionChoices& choices() const { return m_choices; }
    // Shows the properties of the reference (nothing for an invalid one).
    void showProperties(const DesignRef& ref);
    DesignRef shown() const { return m_ref; }
    // Inserts an expression at the text editor's cursor and applies the text.
    void insertExpression(const QString& expression);
    // The pick list of expressions, modal; the chosen one inserted.
    void pickExpression();

    // The editors, named for tests.
    QLineEdit* NameEdit = nullptr;
    QDoubleSpinBox* LeftEdit = nullptr;
    QDoubleSpinBox* TopEdit = nullptr;
    QDoubleSpinBox* WidthEdit = nullptr;
    QDoubleSpinBox* HeightEdit = nullptr;
    QPlainTextEdit* TextEdit = nullptr;
    QComboBox* DataSetBox = nullptr;
    QLineEdit* FieldEdit = nullptr;
    QComboBox* FontBox = nullptr;
    QDoubleSpinBox* FontSizeEdit = nullptr;
    QCheckBox* BoldBox = nullptr;
    QComboBox* AlignBox = nullptr;
    QCheckBox* RtlBox = nullptr;
    QCheckBox* WrapBox = nullptr;
    QCheckBox* FrameLeft = nullptr;
    QCheckBox* FrameTop = nullptr;
    QCheckBox* FrameRight = nullptr;
    QCheckBox* FrameBottom = nullptr;
    QComboBox* BarcodeBox = nullptr;
    QComboBox* ShapeBox = nullptr;
    QCheckBox* VisibleBox = nullptr;
    QLineEdit* FormatEdit = nullptr;
    // Band properties.
    QLineEdit* BandNameEdit = nullptr;
    QLabel* BandKindLabel = nullptr;
    QDoubleSpinBox* BandHeightEdit = nullptr;
    QComboBox* BandDataSetBox = nullptr;
    QLineEdit* ConditionEdit = nullptr;
    QCheckBox* NewPageBox = nullptr;
    QLineEdit* ChildEdit = nullptr; // the Child band printed after this one

signals:
    void documentChanged();

private:
    void applyObject(const std::function<void(ReportObject&)>& change);
    void applyBand(const std::function<void(Band&)>& change);
    void loadPicture();

    DesignDocument& m_doc;
    DesignRef m_ref;
    ExpressionChoices m_choices;
    QStackedWidget* m_stack = nullptr;
    bool m_loading = false;
};

} // namespace report
