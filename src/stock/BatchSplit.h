#pragma once

// The split of one line's quantity over expiry batches, shared by the document line form (Tmp_Exp,
// through N_Tmp_FactorExp) and the stock-count form (Exp_StockTaking, by bound statements): the same
// form runs under a policy that says where the rows live and how the two uses differ, and a store reads
// and writes the rows of one line.

#include "core/data/DocumentKinds.h"
#include "server/engine/ResultSet.h"

#include <QDate>
#include <QString>

namespace stock
{

struct BatchSplitPolicy {
    bool counting = false;
    QString formName;
    QString table, idColumn, headerColumn, lineColumn; // program text
    bool prefillLargestBatch = true; // the batch-number box opens with the largest batch in stock
    int defaultExpiryDays = 0;       // expiry default: today plus these days, or plus 12 months when 0
    bool choicePage = true;          // the page of batches in stock exists
    bool issueChecks = true;         // the issue-note test before modifying and deleting
    bool refuseUnequalSum = false;   // counts refuse to close; documents ask
    QString unequalSum;              // the question or the refusal
    QString deleteQuestion;
    bool gridStyle = true;
};

const BatchSplitPolicy& documentBatchPolicy();
const BatchSplitPolicy& countBatchPolicy();

// One batch as the entry boxes hold it.
struct BatchEntry {
    QString batch;
    QDate manu, expiry;
    QString manuSh, expirySh;
    double qty = 0;
    QString note;
};

class BatchSplitStore
{
public:
    BatchSplitStore(const BatchSplitPolicy& policy, qint64 header, double line, QString anbar, QString kala);

    // The line's rows: RowId, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Qty, Exp_Note.
    engine::ResultSet rows() const;
    double sum() const;
    // The line's row of a batch number; 0 when none (another than `except`).
    qint64 rowOf(const QString& batch, qint64 except = 0) const;
    double qtyOf(qint64 row) const;
    // Batches of the item in stock in the warehouse: BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate,
    // Mojodi.
    engine::ResultSet batchesInStock() const;
    // The largest batch number of the item in the warehouse (text order); empty when none.
    QString largestBatch() const;
    // The item has the batch number in some warehouse with other dates.
    bool knownWithOtherDates(const QString& batch, const QString& manuSh, const QString& expirySh) const;
    // An issue note holds the batch number.
    static bool inIssueNotes(const QString& batch);

    // A new row; false after the failure was shown.
    bool add(const BatchEntry& e);
    void setQty(qint64 row, double qty, const QString& note);
    void replace(qint64 row, const BatchEntry& e);
    void remove(qint64 row);

private:
    const BatchSplitPolicy& m_policy;
    qint64 m_header;
    double m_line;
    QString m_anbar, m_kala;
};

} // namespace stock
