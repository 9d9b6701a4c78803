#pragma once

// The split of one line's quantity over models and of a model's quantity over colours, shared by the
// document line forms and the stock-count forms: the same forms run under a policy that says where the
// rows live and how the two uses differ (texts, checks, closing rule), and a store that reads and writes
// the rows of one line.

#include "core/data/DocumentKinds.h"
#include "server/engine/ResultSet.h"

#include <QString>

namespace stock
{

struct ModelSplitPolicy {
    bool counting = false;
    QString formPrefix; // the count forms' names differ from the document forms'
    // Tables and key columns (program text).
    QString modelTable, modelId, modelHeader, modelLine;
    QString colorTable, colorId, colorHeader, colorModelRow;
    // Differences of the forms.
    int selectableDecimals = 3; // of the selectable quantity's text
    QString emptyModelList;
    QString modelChosenBefore;
    QString deleteModelQuestion;
    QString deleteColorQuestion;
    bool refuseUnequalSums = false; // counts refuse to close; documents ask
    QString unequalModels;          // the question or the refusal
    QString unequalColors;
    bool useChecks = true;         // the issue-note checks before F3 and F4
    bool stockTests = true;        // quantities tested against the model's stock (outgoing kinds)
    bool selectableAlways = false; // the selectable quantity tested in every kind, not only outgoing
    bool gridStyle = true;
    QString assignNewModelQuestion;
};

const ModelSplitPolicy& documentSplitPolicy();
const ModelSplitPolicy& countSplitPolicy();

// Outgoing kinds test quantities against stock.
bool isOutgoing(SF_kind kind);

// The rows of one line, under a policy.
class ModelSplitStore
{
public:
    ModelSplitStore(const ModelSplitPolicy& policy, qint64 header, double line, QString anbar, QString kala);

    const ModelSplitPolicy& policy() const { return m_policy; }
    qint64 header() const { return m_header; }
    double line() const { return m_line; }
    const QString& anbar() const { return m_anbar; }
    const QString& kala() const { return m_kala; }

    // The item's models in the warehouse with their stock: M_Code, M_Name, M_Desc, Mojodi, Has_Color.
    engine::ResultSet availableModels() const;
    // The colours of a model of the item in the warehouse: C_Code, C_Name, C_Desc, Mojodi.
    engine::ResultSet availableColors(const QString& model) const;
    // The line's chosen models: RowId, M_Code, M_Name, M_Desc, Qty, Has_Color.
    engine::ResultSet chosenModels() const;
    // The chosen colours of a model row (0: those waiting for their model row): RowId, C_Code, C_Name,
    // C_Desc, Qty.
    engine::ResultSet chosenColors(const QString& model, qint64 modelRow) const;
    // All chosen colours of the line's header, warehouse and item: RowId, ModelRow, C_Code, C_Name, Qty.
    engine::ResultSet allChosenColors() const;

    double modelSum() const;
    double colorSum(const QString& model, qint64 modelRow) const;
    // The stored quantity of a model row; 0 when it is gone.
    double modelQty(qint64 modelRow) const;

    // A new model row; the colours waiting for it are attached in the same call. Answers the new row's
    // id, or 0 after the failure was shown.
    qint64 addModel(const QString& formName, const QString& model, double qty);
    qint64 addColor(const QString& formName, const QString& model, qint64 modelRow, const QString& color,
                    double qty);
    void setModelQty(qint64 modelRow, double qty);
    void setColorQty(qint64 colorRow, double qty);
    // A model row goes with its colours.
    void deleteModel(qint64 modelRow);
    void deleteColor(qint64 colorRow);
    // The colours still waiting for a model row that was never stored.
    void discardWaitingColors(const QString& model);

    // The model's stock in the line's warehouse, and whether the item is stock-controlled there.
    bool stockControlled() const;

    // True when an issue note holds the model or colour (documents being corrected; colours always).
    static bool modelInIssueNotes(const QString& model);
    static bool colorInIssueNotes(const QString& model, const QString& color);

private:
    const ModelSplitPolicy& m_policy;
    qint64 m_header;
    double m_line;
    QString m_anbar, m_kala;
};

// Quantities are compared as the boxes show them.
bool sameShownQty(double a, double b, int decimals = 3);

} // namespace stock
