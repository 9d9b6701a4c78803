#pragma once

// The calling contract of the counter-sale invoice viewer "نمايش فاكتور خرده فروشي" (TFReviewTillery,
// src/invoices), opened from the reports and registers that list counter sales: the form class is created
// owned by the caller, given the invoice's sequence number R_Nu through its slot OpenInvoice(int), run
// modally and freed. It changes nothing; its one command reprints the invoice. Until the invoices folder
// registers the form the user is told that the function is not available yet.

#include <QtGlobal>

class QWidget;

inline constexpr char kCounterSaleViewerClass[] = "TFReviewTillery";

// Opens the viewer on the invoice modally over `owner`; false when the form is not available (told).
bool ShowCounterSaleInvoice(qint64 rNu, QWidget* owner);
