#pragma once

// The outlet's payment to its head office: the money voucher form in its payment direction with the head
// office as the one counter-party (server::payments::headOfficeAccount), no discount, no party picker, and
// the issue by Outlet.SabtePVajh_OzToCnt, which marks the voucher as a notice still to send. Every
// voucher the form starts, also the next after an issue, gets the head office and its cheque lists.

#include "UResidVajh.h"

class TFOzResidVajh : public TFResidVajh
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FOzResidVajh";

    explicit TFOzResidVajh(QWidget* parent = nullptr);
    ~TFOzResidVajh() override;

    void FormShow() override;
    // The head office as counter-party of the current temporary voucher: its account and name shown and
    // written into the header, the cheque lists built for the voucher; no counter-party without it.
    void TakeHeadOffice();

    // The head office's party code (Oz_Option.Oz_CntCode).
    QString HeadOfficeCode;

protected:
    QString issueProcedure() const override { return QStringLiteral("Outlet.SabtePVajh_OzToCnt;1"); }
    void voucherStarted() override { TakeHeadOffice(); }
};

inline TFOzResidVajh* FOzResidVajh = nullptr;
