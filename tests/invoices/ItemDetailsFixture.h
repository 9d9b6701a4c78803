/*
 * Builds the goods, warehouses and stock that the item-details tests share, and opens the dialog
 * on them. SetUp saves or resets the global options and rights, then inserts units, groups,
 * warehouses, items and stock in that order, so that each row refers to rows already there. A test
 * then calls open(), changes boxes through type() and reads the texts of scripted messages through
 * messages(). TearDown puts the globals back before the base class closes the year.
 */
#pragma once

// The item-details dialog on a connected year: a warehouse that controls stock and one that does not,
// an item in units, one in boxes of 12, one taking decimals, one tracked by model, and a dialog filled the
// way the invoice form fills it.

#include "InvoiceFormsFixture.h"

#include "core/access/UAccess.h"
#include "core/data/OptionReaders.h"
#include "core/data/UDM0.h"
#include "core/data/UDM1_Login.h"
#include "core/ui/FormRegistry.h"
#include "core/ui/LinePicker.h"
#include "invoices/InvoiceLineDetails.h"
#include "invoices/USelectKala.h"
#include "invoices/USelectKalaChecks.h"

#include <QLabel>

#include <ostream>

// Persian texts in failure output, readable.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

class ItemDetailsFixture : public InvoiceFormsFixture
{
protected:
    static inline const QString kUnit = QStringLiteral("90-001");    // units, no box
    static inline const QString kBoxed = QStringLiteral("90-002");   // boxes of 12
    static inline const QString kPoint = QStringLiteral("90-003");   // takes decimals
    static inline const QString kModel = QStringLiteral("90-004");   // tracked by model
    static inline const QString kCtrl = QStringLiteral("201");       // controls stock
    static inline const QString kFree = QStringLiteral("202");       // does not
    static inline const QString kParty = QStringLiteral("10300077"); // an account of nobody

    void SetUp() override
    {
        InvoiceFormsFixture::SetUp();
        // The company options are copied before P_WithR2 is changed below, so that TearDown can
        // put the whole set back.
        savedOptions = CoOptions;
        CurrentAccess = TAccess{};
        GroupWorkFlags = 0;
        UserAnbarVisibility = QStringLiteral("ALL");
        CoOptions.P_WithR2 = true;
        exec(QStringLiteral(R"sql(
            INSERT INTO Unit1 (U_Code1, Name) VALUES (91, 'واحد آزمون'))sql"));
        exec(QStringLiteral(R"sql(
            INSERT INTO Unit1 (U_Code1, Name) VALUES (92, 'کارتن آزمون'))sql"));
        exec(QStringLiteral(
            R"sql(INSERT INTO GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('97', 'گروه آزمون', 1))sql"));
        // The subgroup names group 97 as its parent, so it comes second. Every item of the fixture
        // is filed under 97001.
        exec(QStringLiteral(R"sql(
            INSERT INTO GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('97001', 'زير گروه آزمون', '97', 2))sql"));
        exec(QStringLiteral(R"sql(
            INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('201', 'انبار کنترلي', 1))sql"));
        exec(QStringLiteral(R"sql(
            INSERT INTO AnbarId (A_Code, A_Name, CtrlMojodi) VALUES ('202', 'انبار آزاد', 0))sql"));
        addKala(kUnit, QStringLiteral("کالاي عددي"), {});
        // The box size is given in two columns, K_NuInBox and R_Unit1_2, and both have to say 12
        // for the item to be consistent.
        addKala(kBoxed, QStringLiteral("کالاي کارتني"),
                {{QStringLiteral("U_Code2"), 92},
                 {QStringLiteral("K_NuInBox"), 12},
                 {QStringLiteral("R_Unit1_2"), 12}});
        addKala(kPoint, QStringLiteral("کالاي اعشاري"), {{QStringLiteral("Point_Flag"), 1}});
        addKala(kModel, QStringLiteral("کالاي طرح دار"), {{QStringLiteral("Model_Flag"), 1}});
        // Each of the four items gets a stock of 6 in both warehouses, eight rows in all, so a
        // test can compare the two warehouses with nothing else differing.
        for (const QString& k : {kUnit, kBoxed, kPoint, kModel})
            for (const QString& a : {kCtrl, kFree})
                stock(a, k, 6);
    }
    void TearDown() override
    {
        // The dialog is destroyed while the connection and the options it was opened with are
        // still in place.
        dialog.reset();
        CoOptions = savedOptions;
        CurrentAccess = TAccess{};
        GroupWorkFlags = 0;
        // SetUp leaves this global alone, but a derived test may change it, so it is set back here
        // as well.
        BusinessKind = 8;
        UserAnbarVisibility.clear();
        InvoiceFormsFixture::TearDown();
    }

    // The column list and the parameter marks are built from the same names, so they cannot get
    // out of step. For kPoint the columns are K_Code, K_Name1, K_GI, U_Code1 and Point_Flag, with
    // marks :K_Code to :Point_Flag. Keys in extra become part of the SQL text, so they must be
    // real column names, and none may repeat the first four, which would list that column twice.
    void addKala(const QString& code, const QString& name, const engine::Params& extra)
    {
        QStringList columns{QStringLiteral("K_Code"), QStringLiteral("K_Name1"), QStringLiteral("K_GI"),
                            QStringLiteral("U_Code1")};
        engine::Params p{{QStringLiteral("K_Code"), code},
                         {QStringLiteral("K_Name1"), name},
                         {QStringLiteral("K_GI"), QStringLiteral("97001")},
                         {QStringLiteral("U_Code1"), 91}};
        for (auto it = extra.begin(); it != extra.end(); ++it) {
            columns << it.key();
            p.insert(it.key(), it.value());
        }
        QStringList marks;
        for (const QString& c : columns)
            marks << u':' + c;
        exec(
            QStringLiteral("INSERT INTO KalaId (%1) VALUES (%2)").arg(columns.join(u", "), marks.join(u", ")),
            p);
    }
    // Sets the stock and does not add to it: a second call for the same warehouse and item
    // replaces both values. Leaving out lastPurchase therefore puts the last purchase price back
    // to 0.
    void stock(const QString& a, const QString& k, double qty, double lastPurchase = 0)
    {
        exec(QStringLiteral(R"sql(
            INSERT INTO Inventory (A_Code, K_Code, Mojodi, L_P_Kharid) VALUES (:A, :K, :Q, :P)
            ON CONFLICT (A_Code, K_Code) DO UPDATE SET Mojodi = excluded.Mojodi, L_P_Kharid = excluded.L_P_Kharid)sql"),
             {{QStringLiteral("A"), a},
              {QStringLiteral("K"), k},
              {QStringLiteral("Q"), qty},
              {QStringLiteral("P"), money(lastPurchase)}});
    }

    // A dialog as the invoice form opens it for a new line (RecordId 0) of `kind`.
    TFSelectKala& open(SF_kind kind, const QString& kCode, const QString& aCode = kCtrl, qint64 header = 0)
    {
        dialog = std::make_unique<TFSelectKala>();
        // The kind, party and header are set before the item is filled in, and FormShow comes last
        // so that it works on a complete dialog.
        invoices::PrepareSelectKala(*dialog, kind, QStringLiteral("شخص آزمون"));
        dialog->TarafeFactorAccCode = kParty;
        dialog->TmpFactorId = header;
        // EXPECT is used because an ASSERT returns without a value, which does not compile in a
        // function that returns a reference.
        EXPECT_TRUE(invoices::FillSelectKalaItem(*dialog, aCode, QStringLiteral("انبار"), kCode));
        dialog->FormShow();
        return *dialog;
    }
    // Setting the value and then raising textEdited lets the handlers for a user's edit run as
    // well, which a test relying on recalculation needs.
    static void type(invoices::NumberBox* box, double v)
    {
        box->setValue(v);
        emit box->textEdited(box->text());
    }
    static void type(invoices::MoneyBox* box, double rials)
    {
        // The qualified name is required, since the parameter rials hides the function of the same
        // name.
        box->setValue(InvoiceFormsFixture::rials(rials));
        emit box->textEdited(box->text());
    }
    // Gives one entry per dialog shown, in order and whatever its class, with its labels joined by
    // line feeds.
    static QStringList messages(const testsupport::ScriptedDialogs& d)
    {
        QStringList out;
        for (const auto& s : d.shown())
            out << plain(s.labels.join(u'\n'));
        return out;
    }
    // A message as its label shows it: every line break a line feed.
    static QString plain(const QString& text)
    {
        // The pair is replaced first. If single carriage returns went first, "a\r\nb" would end up
        // with two line feeds instead of one.
        return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    }

    CompanyOptions savedOptions;
    std::unique_ptr<TFSelectKala> dialog;
};
