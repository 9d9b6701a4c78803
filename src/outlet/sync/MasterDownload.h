#pragma once

// The master data the head office changes: its change list fetched in passes, each kind's changed rows
// downloaded into a temporary table of the engine's connection, each entry applied with its mark by one
// server call (Oz_ApplyEdtObject) and the applied ones acknowledged; the alternate codes replaced once
// the passes are done; the price list.
//
//   TOutletSyncData sync(*FDM1->MSConnection1, report);
//   OutletMasterDownload master(sync);
//   if (master.GetKalaListFromCenter() && master.GetGuysFromCenter()) ...

#include <QString>
#include <QStringList>
#include <QVariant>

class TOutletSyncData;

enum class TCntObjGroup { AllGroup, KalaGroup, GuyGroup };

class OutletMasterDownload
{
public:
    explicit OutletMasterDownload(TOutletSyncData& sync) : m_sync(sync) {}

    bool GetKalaListFromCenter();
    bool GetGuysFromCenter();
    // The passes of one side; true when every pass completed and the change list ended empty.
    bool GetCntEdtObjFromCenter(TCntObjGroup group);
    bool GetKalaPriceListFromCenter();
    // "M_Code" (a maker) or "K_GI" (a goods group): `value` when the outlet has it, else the code of
    // the table's first row, else empty; any other type answers empty without a query.
    QString CheckObjectExists(const QString& objectType, const QString& value);
    // Creates a party at head office; its head-office code in NewGCode. No form calls it yet.
    bool CreateNewGuyInCenter(const QString& GName, const QString& GTel, const QString& GAddr,
                              const QString& GMobile, const QString& GFax, const QString& GMail,
                              const QString& GOfficeName, const QString& GOfficeAddr,
                              const QString& PostalCode, const QString& NationalCode, const QString& GNote,
                              QString& NewGCode);

    // The bound on passes of one download: a head office that keeps offering entries the outlet has
    // applied cannot hold the console for ever.
    int MaxPasses = 1000;
    // The bound on attempts to announce one batch of ids.
    int MaxBatchAttempts = 3;
    // The logged-in user, whose code the price history carries.
    QString UserCode;

private:
    QString announce(const QString& selection, const QVariant& key);
    bool downloadKind(int kindIndex);
    bool acknowledge();
    bool downloadAlternateCodes();
    void refreshCenterDateTime();
    int applyPass(bool* appliedSomething);
    // The creation primitive's own lines for a new row it refused (its code and the row's name).
    void logCreationRefusal(const QString& kind, qint64 cntId, int code);
    bool fetchDiscountGoods(qint64 cntId);

    TOutletSyncData& m_sync;
    QStringList m_unknownReported;
};
