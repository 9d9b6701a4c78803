#pragma once

// What differs between the expense-invoice editor's three kinds, in the order of Type_EditFzFactor.

#include "core/access/UAccess.h"
#include "core/data/DocumentKinds.h"

#include <QtGlobal>

namespace documents
{

struct EditFzKindTexts {
    const char* caption;
    const char* noteLabel;
    const char* registrarLabel;
    const char* accountLabel;
    const char* refusedNumber; // before a number below 1
    const char* unknownNumber; // before a number not found
    const char* kindText;      // "فاکتور مصرف " ... (the copy's refusals)
    const char* modeText;      // " فاکتور مصرف " ... (the correction's opening message)
    const char* accountText;   // the expense account's name in the -4 refusal
    const char* noInvoiceCopy; // -1 of the copy
    const char* noInvoiceVoid; // -1 of the void
    int actionKind;            // the voucher view's and print's operation kind
    bool TAccess::*dateRight;
    AccessToAmaliat TAccess::*right;
};

inline const EditFzKindTexts kEditFzKinds[] = {
    {"ويرايش و ابطال فاکتور مصرف کالا", "شــرح فاکتور مصرف داخـلي کالا :", "نام ثبت کننده هزينه مصرف کالا :",
     "حساب هزينه مصرف کالا :", "فاکتور مصرف ", "فاکتور مصرفي ", "فاکتور مصرف ", " فاکتور مصرف ",
     "هزينه مصرف داخلي کالا", "شماره فاکتور مصرف اشتباه است و فاکتوري با اين شماره وجود ندارد",
     "شماره فاکتور مصرف اشتباه است و فاکتوري با اين شماره ثبت نشده است", 12, &TAccess::FGM_FMasraf_ChangeDate,
     &TAccess::F_Fz_Masraf},
    {"ويرايش و ابطال فاکتور ضايعات کالا", "شــــــرح فاکتور ضايعات کالا :",
     "نام ثبت کننده هزينه ضايعات کالا :", "حساب هزينه ضايعات کالا :", "فاکتور ضايعات ", "فاکتور ضايعاتي ",
     "فاکتور ضايعات ", " فاکتور ضايعات ", "هزينه ضايعات کالا",
     "شماره فاکتور ضايعات اشتباه است و فاکتوري با اين شماره وجود ندارد",
     "شماره فاکتور ضايعات اشتباه است و فاکتوري با اين شماره ثبت نشده است", 13,
     &TAccess::FGM_Zayeat_ChangeDate, &TAccess::F_Fz_Zayeat},
    {"ويرايش و ابطال فاکتور کسري کالا", "شــرح فاکتور کسري کالا :", "نام ثبت کننده هزينه کسري کالا :",
     "حساب هزينه کسري کالا :", "فاکتور کسري کالا ", "فاکتور کسري کالايي ", "فاکتور کسري کالا ",
     " فاکتور کسري ", "هزينه کسري کالا",
     "شماره فاکتور کسري کالا اشتباه است و فاکتوري با اين شماره وجود ندارد",
     "شماره فاکتور کسري اشتباه است و فاکتوري با اين شماره ثبت نشده است", 14, &TAccess::FGM_FKasr_ChangeDate,
     &TAccess::F_Fz_Mafghod},
};

inline const EditFzKindTexts& editFzTexts(Type_EditFzFactor kind)
{
    return kEditFzKinds[qBound(0, int(kind), 2)];
}

} // namespace documents
